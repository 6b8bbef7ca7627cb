/*
 * Paints a list from two pictures: the background fills the viewport, and the rows that fit are
 * drawn over it with their texts. QListWidget keeps the items, the selection and the scrolling, so
 * only the look is replaced here. The id form of SetSkin loads the pictures and passes them to the
 * image form, which stores them and asks for a repaint; paintEvent then walks down from the top
 * row and has DrawRow draw each one.
 */
#include "ui/controls/CMyBitmapListBox.h"

#include "platform/BitmapResources.h"
#include "ui/controls/MeasuredItemDelegate.h"
#include "ui/controls/SkinImage.h"

#include <QPainter>

namespace velunor {

namespace {
constexpr COLORREF kRowTextColor = RGB(220, 220, 220);
constexpr int kTextInset = 6;
}  // namespace

CMyBitmapListBox::CMyBitmapListBox(QWidget* parent) : QListWidget(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setItemDelegate(new MeasuredItemDelegate(this));
}

bool CMyBitmapListBox::SetSkin(int backgroundId, int selectedRowId)
{
    return SetSkin(LoadBitmapResource(backgroundId), LoadBitmapResource(selectedRowId));
}

bool CMyBitmapListBox::SetSkin(const QImage& background, const QImage& selectedRow)
{
    // A picture that fails to load leaves the previous one in place.
    if (!background.isNull()) {
        background_ = background;
        // Only the first background sizes the control; a later one leaves the size the owner may
        // have set since.
        if (!sized_) {
            resize(background_.size());
            raise();
            sized_ = true;
        }
    }
    if (!selectedRow.isNull())
        selectedRow_ = selectedRow;
    viewport()->update();
    return !background.isNull() && !selectedRow.isNull();
}

void CMyBitmapListBox::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    if (!background_.isNull())
        painter.drawImage(QPoint(0, 0), background_);
    const int clientHeight = viewport()->height();
    // An empty list has no index at the origin; the loop then starts at count() and draws nothing.
    const QModelIndex top = indexAt(QPoint(0, 0));
    for (int row = top.isValid() ? top.row() : count(); row < count(); ++row) {
        QListWidgetItem* rowItem = item(row);
        QRect rect = visualItemRect(rowItem);
        // A row cut off by the bottom edge is left to the background.
        if (rect.bottom() >= clientHeight)
            break;
        rect.setLeft(0);
        rect.setWidth(viewport()->width());
        DrawRow(painter, row, rect, rowItem->isSelected());
    }
}

void CMyBitmapListBox::DrawRow(QPainter& painter, int row, const QRect& rect, bool selected) const
{
    // The piece is cut from the picture's top left corner wherever the row sits, so all unselected
    // rows share one strip of the background.
    const QImage& picture = selected ? selectedRow_ : background_;
    if (!picture.isNull())
        painter.drawImage(rect.topLeft(), picture, QRect(QPoint(0, 0), rect.size()));
    painter.setPen(ToQColor(kRowTextColor));
    painter.setFont(font());
    painter.drawText(rect.adjusted(kTextInset, 0, -kTextInset, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item(row)->text());
}

}  // namespace velunor
