#include "gui/skin/ComboListDelegate.h"

#include <QPainter>

namespace velunor {

void ComboListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    const bool highlighted = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    painter->save();
    painter->fillRect(option.rect, highlighted ? palette.color(QPalette::Highlight) : Qt::white);
    painter->setPen(highlighted ? palette.color(QPalette::HighlightedText)
                                : palette.color(QPalette::WindowText));
    painter->setFont(option.font);
    const QString text = index.data(Qt::DisplayRole).toString();
    painter->drawText(option.rect.adjusted(1, 0, -1, 0),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}

}  // namespace velunor
