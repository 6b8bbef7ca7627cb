/*
 * Reports a SkinnedButton to assistive technology and carries out its actions. Role, state and
 * action name are worked out from isCheckBox() at each call, so they follow the button if it
 * becomes a check box after this object was made. The click action is handed to the button's own
 * click().
 */
#include "gui/skin/AccessibleButton.h"

#include "gui/skin/SkinnedButton.h"

namespace velunor {

AccessibleButton::AccessibleButton(SkinnedButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

SkinnedButton* AccessibleButton::button() const { return static_cast<SkinnedButton*>(widget()); }

QAccessible::Role AccessibleButton::role() const
{
    return button()->isCheckBox() ? QAccessible::CheckBox : QAccessible::Button;
}

QAccessible::State AccessibleButton::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (button()->isCheckBox()) {
        state.checkable = true;
        state.checked = button()->isChecked();
    }
    state.pressed = button()->state() == ButtonState::pressed;
    return state;
}

// One source for the name, so that the action offered, the one doAction accepts and the one with a
// key binding agree: toggle for a check box, press otherwise.
QString AccessibleButton::clickAction() const
{
    return button()->isCheckBox() ? toggleAction() : pressAction();
}

QStringList AccessibleButton::actionNames() const
{
    if (!widget()->isEnabled())
        return {};
    return QStringList{clickAction()} + QAccessibleWidget::actionNames();
}

void AccessibleButton::doAction(const QString& actionName)
{
    // Queued, as a click is: a button that opens a modal dialog must not hold the screen reader's
    // call until the dialog closes.
    if (actionName == clickAction())
        QMetaObject::invokeMethod(button(), &SkinnedButton::click, Qt::QueuedConnection);
    else
        QAccessibleWidget::doAction(actionName);
}

QStringList AccessibleButton::keyBindingsForAction(const QString& actionName) const
{
    if (actionName == clickAction())
        return {QStringLiteral("Space")};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

}  // namespace velunor
