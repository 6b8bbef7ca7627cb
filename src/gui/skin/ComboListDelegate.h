#pragma once
// Draws the rows of a skinned combo box's open list in the skin's colours: the row under the
// pointer in the accent, the others light on the dark well, the text a few pixels in from the
// sides.
#include "gui/skin/MeasuredItemDelegate.h"

namespace velunor {

inline constexpr int kComboListTextInset = 4;

class ComboListDelegate : public MeasuredItemDelegate {
    Q_OBJECT
public:
    using MeasuredItemDelegate::MeasuredItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace velunor
