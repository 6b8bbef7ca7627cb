#pragma once
// A skinned drop-down list as assistive technology knows it: a combo box named by what it chooses
// (its accessible name, not its current item, which is its value), with its list as its one
// child, and an action that opens the list.
#include <QAccessibleWidget>

namespace velunor {

class SkinnedComboBox;

class AccessibleComboBox : public QAccessibleWidget {
public:
    explicit AccessibleComboBox(SkinnedComboBox* combo);

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    SkinnedComboBox* combo() const;
};

}  // namespace velunor
