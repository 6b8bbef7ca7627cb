/*
 * Answers assistive technology from the live widget at each query; nothing is cached here, so a
 * changed text, URL or visited flag needs no update.
 */
#include "gui/skin/AccessibleLink.h"

#include "gui/skin/HyperLink.h"

namespace velunor {

AccessibleLink::AccessibleLink(HyperLink* link) : QAccessibleWidget(link, QAccessible::Link) {}

HyperLink* AccessibleLink::link() const { return static_cast<HyperLink*>(widget()); }

QAccessible::State AccessibleLink::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.linked = true;
    state.traversed = link()->isVisited();
    return state;
}

QString AccessibleLink::text(QAccessible::Text t) const
{
    // An accessible name set on the widget wins; the link's own text only fills in when there is
    // none.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return link()->text();
    if (t == QAccessible::Value)
        return link()->url();
    return QAccessibleWidget::text(t);
}

// Press comes first, ahead of the base class's actions, which doAction passes down.
QStringList AccessibleLink::actionNames() const { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

void AccessibleLink::doAction(const QString& actionName)
{
    if (actionName == pressAction())
        link()->click();
    else
        QAccessibleWidget::doAction(actionName);
}

}  // namespace velunor
