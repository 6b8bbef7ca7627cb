#pragma once
// A skinned control that shows a number within limits, as assistive technology knows it: a
// progress bar, whose value is its position within its range, told in percent; or a spin box,
// whose value is its number, which a screen reader may also set.
#include <QAccessibleWidget>

#include <functional>

namespace velunor {

// How the interface reads the control and, where the user sets it, sets it.
struct ValueAccess {
    std::function<int()> value;
    std::function<int()> minimum;
    std::function<int()> maximum;
    std::function<void(int)> setValue;  // none: the control only shows
};

class AccessibleValue : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    AccessibleValue(QWidget* control, QAccessible::Role role, ValueAccess access);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;

    QVariant currentValue() const override { return access_.value(); }
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override { return access_.maximum(); }
    QVariant minimumValue() const override { return access_.minimum(); }
    // A value the user sets moves by whole numbers.
    QVariant minimumStepSize() const override { return access_.setValue ? 1 : 0; }

private:
    ValueAccess access_;
};

}  // namespace velunor
