/*
 * Reports the bar's position in two forms: raw numbers through the value interface, and a
 * percentage of the range through text.
 */
#include "gui/skin/AccessibleProgressBar.h"

#include "gui/skin/SkinnedProgressBar.h"

namespace velunor {

AccessibleProgressBar::AccessibleProgressBar(SkinnedProgressBar* bar) : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

SkinnedProgressBar* AccessibleProgressBar::bar() const { return static_cast<SkinnedProgressBar*>(widget()); }

void* AccessibleProgressBar::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleProgressBar::text(QAccessible::Text t) const
{
    if (t != QAccessible::Value)
        return QAccessibleWidget::text(t);
    const int span = bar()->maximum() - bar()->minimum();
    // An empty range has no percentage, and a span of 0 must not reach the division.
    if (span <= 0)
        return {};
    // Multiplying before the integer division keeps the precision: in a range of 50 to 250, value
    // 100 gives 100 * 50 / 200 = 25%.
    return QStringLiteral("%1%").arg(100 * (bar()->value() - bar()->minimum()) / span);
}

QVariant AccessibleProgressBar::currentValue() const { return bar()->value(); }
QVariant AccessibleProgressBar::maximumValue() const { return bar()->maximum(); }
QVariant AccessibleProgressBar::minimumValue() const { return bar()->minimum(); }

}  // namespace velunor
