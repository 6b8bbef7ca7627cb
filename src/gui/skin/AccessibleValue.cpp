/*
 * Reaches the control only through the functions in ValueAccess. The three readers are called
 * unchecked and must be set; setValue may be empty.
 */
#include "gui/skin/AccessibleValue.h"

namespace velunor {

AccessibleValue::AccessibleValue(QWidget* control, QAccessible::Role role, ValueAccess access)
    : QAccessibleWidget(control, role), access_(std::move(access))
{
}

void* AccessibleValue::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleValue::text(QAccessible::Text t) const
{
    if (t != QAccessible::Value)
        return QAccessibleWidget::text(t);
    if (role() != QAccessible::ProgressBar)
        return QString::number(access_.value());
    const int span = access_.maximum() - access_.minimum();
    if (span <= 0)
        return {};
    // In a range of 0 to 3, value 2 gives 200 / 3, cut to 66%.
    return QStringLiteral("%1%").arg(100 * (access_.value() - access_.minimum()) / span);
}

void AccessibleValue::setCurrentValue(const QVariant& value)
{
    // Without a setter the request is dropped, since calling an empty std::function throws.
    if (access_.setValue)
        access_.setValue(value.toInt());
}

}  // namespace velunor
