/*
 * Paints the list's rows directly in paintEvent, from two pictures and the item texts. Pictures
 * arrive through setSkin or, one at a time, through the screen ratio followers set up in the
 * constructor, and both ways end in adoptPictures. The key and focus handlers report to the cue,
 * which paintEvent consults for the current row.
 */
#include "gui/skin/SkinnedListBox.h"

#include "platform/BitmapResources.h"
#include "gui/skin/FocusCue.h"
#include "gui/skin/MeasuredItemDelegate.h"
#include "gui/skin/ScreenRatioFollower.h"
#include "gui/skin/SkinImage.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

namespace velunor {

namespace {
const QColor kRowTextColor(220, 220, 220);
constexpr int kTextInset = 6;
}  // namespace

SkinnedListBox::SkinnedListBox(QWidget* parent) : QListWidget(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setItemDelegate(new MeasuredItemDelegate(this));
    // Each follower passes a null image for the picture it does not handle, so adoptPictures
    // replaces one and leaves the other.
    followScreenRatio(*this, backgroundBitmap_, background_,
                      [this](const QImage& picture) { adoptPictures(picture, {}); });
    followScreenRatio(*this, selectedRowBitmap_, selectedRow_,
                      [this](const QImage& picture) { adoptPictures({}, picture); });
}

bool SkinnedListBox::setSkin(Bitmap background, Bitmap selectedRow)
{
    const qreal ratio = devicePixelRatioF();
    const bool loaded =
        setSkin(loadBitmapResource(background, ratio), loadBitmapResource(selectedRow, ratio));
    // Set after the call above, because the image overload clears both names. They are kept only
    // when both pictures loaded.
    backgroundBitmap_ = loaded ? std::optional(background) : std::nullopt;
    selectedRowBitmap_ = loaded ? std::optional(selectedRow) : std::nullopt;
    return loaded;
}

bool SkinnedListBox::setSkin(const QImage& background, const QImage& selectedRow)
{
    backgroundBitmap_.reset();
    selectedRowBitmap_.reset();
    return adoptPictures(background, selectedRow);
}

bool SkinnedListBox::adoptPictures(const QImage& background, const QImage& selectedRow)
{
    // A picture that fails to load leaves the previous one in place.
    if (!background.isNull()) {
        background_ = background;
        // Only the first background sizes and raises the list; one adopted later, such as a reload
        // for another screen ratio, leaves its geometry and stacking alone.
        if (!sized_) {
            resize(logicalSize(background_));
            raise();
            sized_ = true;
        }
    }
    if (!selectedRow.isNull())
        selectedRow_ = selectedRow;
    viewport()->update();
    return !background.isNull() && !selectedRow.isNull();
}

void SkinnedListBox::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    smoothWhenResampled(painter, background_);
    if (!background_.isNull())
        painter.drawImage(QPoint(0, 0), background_);
    const int clientHeight = viewport()->height();
    const QModelIndex top = indexAt(QPoint(0, 0));
    // With no item at the top the loop starts at count() and draws no rows.
    for (int row = top.isValid() ? top.row() : count(); row < count(); ++row) {
        QListWidgetItem* rowItem = item(row);
        // QRect::bottom() is the last pixel inside the row. In a viewport 100 high, a 16 pixel row
        // at y = 80 ends at 95 and is drawn; the next ends at 111 and stops the loop.
        QRect rect = visualItemRect(rowItem);
        // A row cut off by the bottom edge is left to the background.
        if (rect.bottom() >= clientHeight)
            break;
        rect.setLeft(0);
        // Follows setLeft, which moves only the left edge and so changes the width.
        rect.setWidth(viewport()->width());
        drawRow(painter, row, rect, rowItem->isSelected());
        if (rowItem == currentItem() && isFocusCueShown()) {
            // The cue's colour is worked out from the part of the picture that drawRow has just
            // put under this row.
            const QImage& under = rowItem->isSelected() ? selectedRow_ : background_;
            drawFocusCue(painter, rect, focusCueColor(under, pixelRect(under, QRect(QPoint(0, 0), rect.size())).toAlignedRect()));
        }
    }
}

void SkinnedListBox::keyPressEvent(QKeyEvent* event)
{
    cue_.keyPressed();
    // The key may bring up the cue without changing the selection, so the repaint is requested
    // here.
    viewport()->update();
    QListWidget::keyPressEvent(event);
}

void SkinnedListBox::focusInEvent(QFocusEvent* event)
{
    cue_.focusIn(event->reason(), hasFocus());
    QListWidget::focusInEvent(event);
    viewport()->update();
}

void SkinnedListBox::focusOutEvent(QFocusEvent* event)
{
    cue_.focusOut(event->reason());
    QListWidget::focusOutEvent(event);
    viewport()->update();
}

void SkinnedListBox::drawRow(QPainter& painter, int row, const QRect& rect, bool selected) const
{
    // Either picture is read from its top left corner wherever the row stands: a row at y = 32
    // gets the picture's first 16 pixel rows.
    const QImage& picture = selected ? selectedRow_ : background_;
    if (!picture.isNull())
        painter.drawImage(rect.topLeft(), picture, pixelRect(picture, QRect(QPoint(0, 0), rect.size())));
    painter.setPen(kRowTextColor);
    painter.setFont(font());
    const QRect textRect = rect.adjusted(kTextInset, 0, -kTextInset, 0);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(item(row)->text(), Qt::ElideMiddle, textRect.width()));
}

int SkinnedListBox::textRoom() const
{
    // Must match the inset on both sides in drawRow, or rowTextFits would disagree with the
    // shortening there: a 200 wide viewport leaves 188.
    return viewport()->width() - 2 * kTextInset;
}

bool SkinnedListBox::rowTextFits(int row) const
{
    const QListWidgetItem* shown = item(row);
    // A row without an item counts as fitting.
    return !shown || QFontMetrics(font()).horizontalAdvance(shown->text()) <= textRoom();
}

}  // namespace velunor
