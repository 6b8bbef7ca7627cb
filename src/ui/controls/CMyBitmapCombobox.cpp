/*
 * Draws a combo box from a four-frame strip and leaves the drop-down list to QComboBox. The mouse
 * handlers set state_, which selects the frame that DrawFace combines with the current text. The
 * event filter watches the open list, keeps the tip for texts that do not fit in step with the
 * pointer, and blocks the list's keys. Nothing is painted until SetSkin has stored a strip.
 */
#include "ui/controls/CMyBitmapCombobox.h"

#include "platform/BitmapResources.h"
#include "ui/controls/ComboItemTip.h"
#include "ui/controls/ComboListDelegate.h"
#include "ui/controls/ItemMeasure.h"
#include "ui/controls/SkinImage.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace velunor {

namespace {
constexpr int kFaceFrames = 4;
}  // namespace

CMyBitmapCombobox::CMyBitmapCombobox(QWidget* parent)
    : QComboBox(parent), itemTip_(new ComboItemTip(this))
{
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setItemDelegate(new ComboListDelegate(this));
    // Long texts are cut off at the list's edge, with no ellipsis or scroll bar; the item tip
    // shows them in full.
    view()->setTextElideMode(Qt::ElideNone);
    view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view()->viewport()->setMouseTracking(true);
    // Mouse and paint events go to the viewport, key events to the view itself, so both are
    // filtered.
    view()->viewport()->installEventFilter(this);
    view()->installEventFilter(this);
    // activated comes from a choice by the user; SetCurSel does not raise it.
    connect(this, &QComboBox::activated, this, &CMyBitmapCombobox::selChange);
}

CMyBitmapCombobox::~CMyBitmapCombobox() = default;

int CMyBitmapCombobox::GetCount() const
{
    return count();
}

void CMyBitmapCombobox::ResetContent()
{
    clear();
}

void CMyBitmapCombobox::AddString(const std::string& text)
{
    addItem(QString::fromStdString(text));
}

void CMyBitmapCombobox::InsertString(int index, const std::string& text)
{
    // A negative index appends: -1 with three items becomes 3.
    insertItem(index < 0 ? count() : index, QString::fromStdString(text));
}

void CMyBitmapCombobox::DeleteString(int index)
{
    removeItem(index);
}

void CMyBitmapCombobox::SetCurSel(int index)
{
    // An index out of range clears the selection, and DrawFace then draws no text: with five
    // items, 5 becomes -1.
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

int CMyBitmapCombobox::GetCurSel() const
{
    return currentIndex();
}

void CMyBitmapCombobox::SetTextColors(COLORREF normal, COLORREF disabled)
{
    normalTextColor_ = normal;
    disabledTextColor_ = disabled;
    update();
}

void CMyBitmapCombobox::SetTextMargins(int left, int top, int right, int bottom)
{
    textMargins_ = QMargins(left, top, right, bottom);
    update();
}

bool CMyBitmapCombobox::SetSkin(int bitmapId, COLORREF transparent)
{
    return SetSkin(LoadBitmapResource(bitmapId), transparent);
}

bool CMyBitmapCombobox::SetSkin(const QImage& strip, COLORREF transparent)
{
    skin_ = QImage();
    if (strip.isNull()) {
        update();
        return false;
    }
    // Kept without alpha; the transparent colour is applied in DrawFace, once the text has been
    // drawn on the frame.
    skin_ = strip.convertToFormat(QImage::Format_RGB32);
    frameWidth_ = strip.width() / kFaceFrames;
    frameHeight_ = strip.height();
    transparent_ = transparent;
    // The face is the whole visible control, so the control takes one frame's size.
    resize(frameWidth_, frameHeight_);
    raise();
    show();
    update();
    return true;
}

bool CMyBitmapCombobox::IsItemTipVisible() const
{
    return itemTip_->isVisible();
}

QString CMyBitmapCombobox::ItemTipText() const
{
    return itemTip_->text();
}

void CMyBitmapCombobox::UpdateItemTip(QPoint listViewportPos)
{
    const QModelIndex index = view()->indexAt(listViewportPos);
    if (!index.isValid()) {
        HideItemTip();
        return;
    }
    // An item is as wide as the list, whatever width the measurement answered.
    QRect itemRect = view()->visualRect(index);
    // setLeft() moves the left edge alone and so changes the width; the width must be set after
    // it.
    itemRect.setLeft(0);
    itemRect.setWidth(view()->viewport()->width());
    const QString text = itemText(index.row());
    const int textWidth = QFontMetrics(font()).horizontalAdvance(text);
    if (!ItemTextNeedsTip(textWidth, itemRect.width())) {
        HideItemTip();
        return;
    }
    const QPoint topLeft = view()->viewport()->mapToGlobal(itemRect.topLeft() + QPoint(1, 0));
    itemTip_->ShowAt(topLeft, text, font(), itemRect.height());
}

void CMyBitmapCombobox::showPopup()
{
    // The base class places the list its own way first; of that geometry the height is kept.
    QComboBox::showPopup();
    // The list drops below the face and is exactly as wide, like the platform's drop-down list;
    // texts that do not fit are what the item tip is for.
    QWidget* popup = view()->window();
    // If the list shared the combo's top-level window, setGeometry() would move that whole window.
    if (popup != window()) {
        const QPoint below = mapToGlobal(QPoint(0, height()));
        popup->setGeometry(QRect(below, QSize(width(), popup->height())));
    }
}

void CMyBitmapCombobox::hidePopup()
{
    QComboBox::hidePopup();
    HideItemTip();
    // Cleared so that the next move over the face counts as a fresh entry and shows hover.
    tracking_ = false;
    SetState(ButtonState::Normal);
}

void CMyBitmapCombobox::HideItemTip()
{
    itemTip_->hide();
}

void CMyBitmapCombobox::SetState(ButtonState state)
{
    state_ = state;
    update();
}

void CMyBitmapCombobox::DrawFace(QPainter& painter) const
{
    const bool enabled = isEnabled();
    const int frame = int(enabled ? state_ : ButtonState::Disabled);
    QImage face = StripFrame(skin_, frame, frameWidth_, frameHeight_);
    const QString text = currentIndex() >= 0 ? currentText() : QString();
    if (!text.isEmpty()) {
        // The composer must end with this block, before the finished face is read below.
        QPainter composer(&face);
        composer.setFont(font());
        composer.setPen(ToQColor(enabled ? normalTextColor_ : disabledTextColor_));
        // Both corners belong to the rectangle, hence the - 1: a frame 100 wide with a right
        // margin of 20 ends at column 79.
        const QRect textRect(QPoint(textMargins_.left(), textMargins_.top()),
                             QPoint(frameWidth_ - textMargins_.right() - 1,
                                    frameHeight_ - textMargins_.bottom() - 1));
        composer.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
    painter.drawImage(QPoint(0, 0), ColorKeyed(face, transparent_));
}

void CMyBitmapCombobox::paintEvent(QPaintEvent*)
{
    if (skin_.isNull())
        return;
    QPainter painter(this);
    DrawFace(painter);
}

void CMyBitmapCombobox::mouseMoveEvent(QMouseEvent* event)
{
    // Later moves leave the state alone, so they do not undo Pressed.
    if (!tracking_) {
        tracking_ = true;
        SetState(ButtonState::Hover);
    }
    QComboBox::mouseMoveEvent(event);
}

void CMyBitmapCombobox::leaveEvent(QEvent* event)
{
    tracking_ = false;
    SetState(ButtonState::Normal);
    QComboBox::leaveEvent(event);
}

void CMyBitmapCombobox::mousePressEvent(QMouseEvent* event)
{
    // Set before the base class handles the press, which may open the list.
    if (event->button() == Qt::LeftButton)
        SetState(ButtonState::Pressed);
    QComboBox::mousePressEvent(event);
}

void CMyBitmapCombobox::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void CMyBitmapCombobox::mouseReleaseEvent(QMouseEvent* event)
{
    QComboBox::mouseReleaseEvent(event);
    SetState(ButtonState::Normal);
}

void CMyBitmapCombobox::keyPressEvent(QKeyEvent* event)
{
    // Accepted without reaching QComboBox, so keys on the face cannot change the selection.
    event->accept();
}

void CMyBitmapCombobox::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
}

void CMyBitmapCombobox::wheelEvent(QWheelEvent* event)
{
    // A choice is made in the open list only; the wheel scrolls whatever holds the combo.
    event->ignore();
}

bool CMyBitmapCombobox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view()->viewport()) {
        // A repaint can mean that the list scrolled under a still pointer, so the tip is then
        // worked out again from the cursor position.
        if (event->type() == QEvent::MouseMove)
            UpdateItemTip(static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (event->type() == QEvent::Paint)
            UpdateItemTip(view()->viewport()->mapFromGlobal(QCursor::pos()));
        else if (event->type() == QEvent::Leave)
            HideItemTip();
    } else if (watched == view() && event->type() == QEvent::KeyPress) {
        // The open list ignores the keyboard too; only Escape closes it.
        return static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape;
    }
    return QComboBox::eventFilter(watched, event);
}

}  // namespace velunor
