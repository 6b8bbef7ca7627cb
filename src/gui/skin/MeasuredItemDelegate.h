#pragma once
// Item delegate that answers the owner-drawn lists' fixed item measurement.
#include <QStyledItemDelegate>

namespace velunor {

class MeasuredItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace velunor
