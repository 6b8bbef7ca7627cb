#pragma once
// A skinned web link as assistive technology knows it: a link named by its text, which it opens
// when pressed.
#include "gui/skin/HyperLink.h"

#include <QAccessibleWidget>

namespace velunor {

class AccessibleLink : public QAccessibleWidget {
public:
    explicit AccessibleLink(HyperLink* link);

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    HyperLink* link() const;
};

}  // namespace velunor
