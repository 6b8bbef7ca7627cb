/*
 * Joins two sorts of children in one index range: the tab headers, then the child widgets the base
 * class knows. A tab's interface is made and registered with Qt on first request, and its id is
 * kept in tabIds_, so later requests get the same object.
 */
#include "gui/skin/AccessibleTabBar.h"

#include "gui/skin/AccessibleTab.h"
#include "gui/skin/SkinnedTabBar.h"

namespace velunor {

AccessibleTabBar::AccessibleTabBar(SkinnedTabBar* tabs) : QAccessibleWidget(tabs, QAccessible::PageTabList) {}

AccessibleTabBar::~AccessibleTabBar()
{
    // Qt's cache owns the registered interfaces, so they are deleted through it by id, not
    // directly.
    for (QAccessible::Id id : std::as_const(tabIds_))
        QAccessible::deleteAccessibleInterface(id);
}

SkinnedTabBar* AccessibleTabBar::tabs() const { return static_cast<SkinnedTabBar*>(widget()); }

QAccessibleInterface* AccessibleTabBar::tab(int index) const
{
    if (const auto found = tabIds_.constFind(index); found != tabIds_.cend())
        return QAccessible::accessibleInterface(*found);
    auto* made = new AccessibleTab(tabs(), index);
    tabIds_.insert(index, QAccessible::registerAccessibleInterface(made));
    return made;
}

int AccessibleTabBar::childCount() const { return tabs()->count() + QAccessibleWidget::childCount(); }

QAccessibleInterface* AccessibleTabBar::child(int index) const
{
    const int tabCount = tabs()->count();
    if (index < 0)
        return nullptr;
    // With 3 tabs, index 4 is the base class's child 1.
    return index < tabCount ? tab(index) : QAccessibleWidget::child(index - tabCount);
}

int AccessibleTabBar::indexOfChild(const QAccessibleInterface* child) const
{
    const int tabCount = tabs()->count();
    for (int index = 0; index < tabCount; ++index) {
        // A tab whose interface was not made yet cannot be the child asked about, so none is made
        // here.
        if (const auto found = tabIds_.constFind(index);
            found != tabIds_.cend() && QAccessible::accessibleInterface(*found) == child)
            return index;
    }
    const int page = QAccessibleWidget::indexOfChild(child);
    // A miss must stay -1; adding the tab count would turn it into a real index.
    return page < 0 ? -1 : tabCount + page;
}

QAccessibleInterface* AccessibleTabBar::focusChild() const
{
    if (tabs()->hasFocus() && tabs()->currentIndex() >= 0)
        return tab(tabs()->currentIndex());
    return QAccessibleWidget::focusChild();
}

QAccessibleInterface* AccessibleTabBar::childAt(int x, int y) const
{
    const QPoint local = tabs()->mapFromGlobal(QPoint(x, y));
    for (int index = 0; index < tabs()->count(); ++index) {
        if (tabs()->tabRect(index).contains(local))
            return tab(index);
    }
    return QAccessibleWidget::childAt(x, y);
}

}  // namespace velunor
