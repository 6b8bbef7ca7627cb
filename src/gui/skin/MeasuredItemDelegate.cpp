/*
 * Answers one fixed size for every item, ignoring its text and style.
 */
#include "gui/skin/MeasuredItemDelegate.h"

#include "gui/skin/ItemMeasure.h"

namespace velunor {

QSize MeasuredItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {kMeasuredItemWidth, kMeasuredItemHeight};
}

}  // namespace velunor
