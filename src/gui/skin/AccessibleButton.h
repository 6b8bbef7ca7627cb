#pragma once
// A skinned button as assistive technology knows it: a push button that can be pressed, or, with
// a checked half to its strip, a check box that can be toggled.
#include <QAccessibleWidget>

namespace velunor {

class SkinnedButton;

class AccessibleButton : public QAccessibleWidget {
public:
    explicit AccessibleButton(SkinnedButton* button);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    SkinnedButton* button() const;
    QString clickAction() const;
};

}  // namespace velunor
