#pragma once
// Draws the rows of a skinned combo box's open list: the row under the pointer in the system
// highlight colours, the others black on white, the text one pixel in from the sides.
#include "gui/skin/MeasuredItemDelegate.h"

namespace velunor {

class ComboListDelegate : public MeasuredItemDelegate {
    Q_OBJECT
public:
    using MeasuredItemDelegate::MeasuredItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace velunor
