/*
 * Paints a list row entirely by hand, fill first and then the text, without calling the base
 * delegate's painting. The row's height comes from the sizeHint it inherits.
 */
#include "gui/skin/ComboListDelegate.h"

#include "gui/skin/DropDownColours.h"

#include <QPainter>

namespace velunor {

void ComboListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    const bool highlighted = option.state & QStyle::State_Selected;
    painter->save();
    painter->fillRect(option.rect, highlighted ? dropDownColours::kHighlight : dropDownColours::kRow);
    painter->setPen(highlighted ? dropDownColours::kHighlightText : dropDownColours::kRowText);
    painter->setFont(option.font);
    const QString text = index.data(Qt::DisplayRole).toString();
    // The inset comes off both sides: a row 100 wide leaves 92 for the text.
    painter->drawText(option.rect.adjusted(kComboListTextInset, 0, -kComboListTextInset, 0),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}

}  // namespace velunor
