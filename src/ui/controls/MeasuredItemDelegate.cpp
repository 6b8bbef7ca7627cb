/*
 * Gives every item the same fixed size, whatever its style option or index.
 */
#include "ui/controls/MeasuredItemDelegate.h"

#include "ui/controls/ItemMeasure.h"

namespace velunor {

QSize MeasuredItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {kMeasuredItemWidth, kMeasuredItemHeight};
}

}  // namespace velunor
