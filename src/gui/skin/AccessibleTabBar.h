#pragma once
// The settings dialog's tab headers as assistive technology knows them: a page tab list whose
// first children are the tabs (each selectable and pressable, named by its text), followed by
// the pages, which are the tab bar's child widgets.
#include <QAccessibleWidget>
#include <QHash>

namespace velunor {

class SkinnedTabBar;

class AccessibleTabBar : public QAccessibleWidget {
public:
    explicit AccessibleTabBar(SkinnedTabBar* tabs);
    ~AccessibleTabBar() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    SkinnedTabBar* tabs() const;
    QAccessibleInterface* tab(int index) const;

    mutable QHash<int, QAccessible::Id> tabIds_;  // the tabs' interfaces, made when first asked for
};

}  // namespace velunor
