#pragma once
// The skinned progress bar as assistive technology knows it: a progress bar whose value is its
// position within its range.
#include <QAccessibleWidget>

namespace velunor {

class SkinnedProgressBar;

class AccessibleProgressBar : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleProgressBar(SkinnedProgressBar* bar);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant&) override {}  // shows, is not set by the user
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override { return 0; }

private:
    SkinnedProgressBar* bar() const;
};

}  // namespace velunor
