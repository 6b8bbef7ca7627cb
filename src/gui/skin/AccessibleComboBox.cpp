/*
 * Reports a SkinnedComboBox to assistive technology: its current text as the value, its list view
 * as child 0 and whether that list is open. The view's visibility is asked afresh each time, so
 * state and doAction go by the same test.
 */
#include "gui/skin/AccessibleComboBox.h"

#include "gui/skin/SkinnedComboBox.h"

#include <QAbstractItemView>

namespace velunor {

AccessibleComboBox::AccessibleComboBox(SkinnedComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

SkinnedComboBox* AccessibleComboBox::combo() const { return static_cast<SkinnedComboBox*>(widget()); }

QAccessibleInterface* AccessibleComboBox::child(int index) const
{
    return index == 0 ? QAccessible::queryAccessibleInterface(combo()->view()) : nullptr;
}

int AccessibleComboBox::indexOfChild(const QAccessibleInterface* child) const
{
    // Matched by the object behind the interface, not by the interface's address; a null or
    // foreign child gives -1.
    return child && child->object() == combo()->view() ? 0 : -1;
}

QString AccessibleComboBox::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return combo()->currentText();
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleComboBox::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = combo()->view()->isVisible();
    state.collapsed = !state.expanded;
    return state;
}

QStringList AccessibleComboBox::actionNames() const
{
    if (!widget()->isEnabled())
        return {};
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
}

void AccessibleComboBox::doAction(const QString& actionName)
{
    // Both names do the same thing, a toggle: an open list is closed, a closed one opened.
    if (actionName == showMenuAction() || actionName == pressAction()) {
        if (combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

}  // namespace velunor
