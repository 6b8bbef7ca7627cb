#pragma once
// A skinned web link as assistive technology knows it: a link named by its text, which it opens
// when pressed.
#include <QAccessibleWidget>

namespace velunor {

class HyperLink;

class AccessibleLink : public QAccessibleWidget {
public:
    explicit AccessibleLink(HyperLink* link);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    HyperLink* link() const;
};

}  // namespace velunor
