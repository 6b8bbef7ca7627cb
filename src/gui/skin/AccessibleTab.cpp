/*
 * Describes one tab header, which has no widget of its own, by asking the tab bar at each call.
 * The bar may be destroyed first, which clears the guarded pointer, or may come to hold fewer
 * tabs. The methods therefore test the pointer or isValid before they touch the bar.
 */
#include "gui/skin/AccessibleTab.h"

#include "gui/skin/SkinnedTabBar.h"

namespace velunor {

AccessibleTab::AccessibleTab(SkinnedTabBar* tabs, int index) : tabs_(tabs), index_(index) {}

void* AccessibleTab::interface_cast(QAccessible::InterfaceType type)
{
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

bool AccessibleTab::isValid() const { return tabs_ && index_ < tabs_->count(); }

QWindow* AccessibleTab::window() const { return parent() ? parent()->window() : nullptr; }

QAccessibleInterface* AccessibleTab::parent() const
{
    return tabs_ ? QAccessible::queryAccessibleInterface(tabs_.data()) : nullptr;
}

QString AccessibleTab::text(QAccessible::Text t) const
{
    return t == QAccessible::Name && isValid() ? tabs_->itemText(index_) : QString();
}

QRect AccessibleTab::rect() const
{
    if (!isValid())
        return {};
    const QRect local = tabs_->tabRect(index_);
    // tabRect is in the bar's coordinates, while accessibility rectangles are in screen
    // coordinates.
    return QRect(tabs_->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State AccessibleTab::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.selectable = true;
    state.selected = tabs_->currentIndex() == index_;
    // The keyboard focus belongs to the bar as a whole, so only the current tab reports it.
    state.focused = state.selected && tabs_->hasFocus();
    state.disabled = !tabs_->isEnabled();
    state.invisible = !tabs_->isVisible();
    return state;
}

QStringList AccessibleTab::actionNames() const { return {pressAction()}; }

void AccessibleTab::doAction(const QString& actionName)
{
    // The bar is given a distance, not an index: with tab 1 current, pressing tab 3 passes 2.
    if (actionName == pressAction() && isValid() && tabs_->isEnabled())
        tabs_->selectNeighbour(index_ - tabs_->currentIndex(), false);
}

}  // namespace velunor
