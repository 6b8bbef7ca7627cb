/*
 * Draws a combo box from a four-frame strip and gives its drop-down list matching colours, a width
 * that suits its texts and a tip for entries that are cut. The mouse handlers and hidePopup() set
 * the face's state; drawFace() uses it to pick a frame, writes the current text on a copy and only
 * then makes the key colour transparent. The list's viewport reports to eventFilter(), which moves
 * or hides the tip. A strip loaded by name is replaced through adoptStrip() when the screen's
 * density calls for another drawing.
 */
#include "gui/skin/SkinnedComboBox.h"

#include "core/skin/DropDownGeometry.h"
#include "platform/BitmapResources.h"
#include "gui/skin/ComboItemTip.h"
#include "gui/skin/ComboListDelegate.h"
#include "gui/skin/DropDownColours.h"
#include "gui/skin/FocusCue.h"
#include "gui/skin/ItemMeasure.h"
#include "gui/skin/ScreenRatioFollower.h"
#include "gui/skin/SkinAccessibility.h"
#include "gui/skin/SkinImage.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

namespace velunor {

namespace {
// The numeric value of the face's state is the index of its frame in the strip.
constexpr int kFaceFrames = 4;

// The open list drops below the face with a scroll bar, as a drop-down list does, rather than
// as a menu over the face that may fill the screen's height and scrolls by arrows.
class DropDownListStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == QStyle::SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The focus mark keeps clear of the face's rounded border.
constexpr int kCueInset = 3;
}  // namespace

SkinnedComboBox::SkinnedComboBox(QWidget* parent)
    : QComboBox(parent), itemTip_(new ComboItemTip(this))
{
    // Without tracking, moves arrive only while a button is held, and the face would never show
    // its hover frame.
    setMouseTracking(true);
    // Never by the mouse or the wheel, so that a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    installSkinAccessibility();
    // setStyle() does not take ownership, so the combo is made the style's parent to have it
    // deleted.
    auto* listStyle = new DropDownListStyle;
    listStyle->setParent(this);
    setStyle(listStyle);
    setItemDelegate(new ComboListDelegate(this));
    // Long texts are neither shortened with an ellipsis nor scrolled sideways: the item tip shows
    // them whole.
    view()->setTextElideMode(Qt::ElideNone);
    view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view()->viewport()->setMouseTracking(true);
    // The viewport, not the view, receives the list's mouse and paint events, so the filter is set
    // there.
    view()->viewport()->installEventFilter(this);
    skinOpenList();
    // The follower keeps references to both members, so it sees whatever later setSkin() calls
    // store in them.
    followScreenRatio(*this, skinBitmap_, skin_, [this](const QImage& strip) { adoptStrip(strip); });
}

SkinnedComboBox::~SkinnedComboBox() = default;

int SkinnedComboBox::count() const
{
    return QComboBox::count();
}

void SkinnedComboBox::clear()
{
    QComboBox::clear();
}

// fromStdString() reads the bytes as UTF-8.
void SkinnedComboBox::addItem(const std::string& text)
{
    QComboBox::addItem(QString::fromStdString(text));
}

void SkinnedComboBox::insertItem(int index, const std::string& text)
{
    // A negative index appends: with 3 entries, -1 inserts at 3.
    QComboBox::insertItem(index < 0 ? count() : index, QString::fromStdString(text));
}

void SkinnedComboBox::removeItem(int index)
{
    QComboBox::removeItem(index);
}

void SkinnedComboBox::setCurrentIndex(int index)
{
    // An index outside the list clears the selection: with 3 entries, both 3 and -5 become -1, and
    // the face then shows no text.
    QComboBox::setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

void SkinnedComboBox::setTextColors(const QColor& normal, const QColor& disabled)
{
    normalTextColor_ = normal;
    disabledTextColor_ = disabled;
    update();
}

// Margins are logical pixels, the same unit as cellSize(), from which drawFace() and faceTipText()
// subtract them.
void SkinnedComboBox::setTextMargins(int left, int top, int right, int bottom)
{
    textMargins_ = QMargins(left, top, right, bottom);
    update();
}

bool SkinnedComboBox::setSkin(Bitmap bitmap, const QColor& transparent)
{
    // The name is stored after this call, because the overload for images resets it.
    const bool loaded = setSkin(loadBitmapResource(bitmap, devicePixelRatioF()), transparent);
    skinBitmap_ = loaded ? std::optional(bitmap) : std::nullopt;
    return loaded;
}

bool SkinnedComboBox::setSkin(const QImage& strip, const QColor& transparent)
{
    // Dropped before the test, so that a null strip leaves the face unpainted. The name goes too,
    // as a picture given directly must not be redrawn from an earlier bitmap.
    skin_ = QImage();
    skinBitmap_.reset();
    if (strip.isNull()) {
        update();
        return false;
    }
    transparent_ = transparent;
    adoptStrip(strip);
    // The face is the whole visible control, so the control takes one frame's size.
    resize(cellSize());
    raise();
    show();
    update();
    return true;
}

// Takes new frames without touching size or visibility, so the screen follower can call it at any
// time. Needs transparent_ to be set for the next painting.
void SkinnedComboBox::adoptStrip(const QImage& strip)
{
    // The key colour stays in the strip for now: drawFace() removes it once the text is on the
    // frame.
    skin_ = strip.convertToFormat(QImage::Format_RGB32);
    // Integer division: a strip 122 wide gives frames of 30, and its last 2 columns are not used.
    frameWidth_ = strip.width() / kFaceFrames;
    frameHeight_ = strip.height();
    update();
}

QSize SkinnedComboBox::cellSize() const
{
    return logicalSize(skin_, {frameWidth_, frameHeight_});
}

bool SkinnedComboBox::isItemTipVisible() const
{
    return itemTip_->isVisible();
}

QString SkinnedComboBox::itemTipText() const
{
    return itemTip_->text();
}

// Shows the tip for the entry under a point of the list's viewport, or hides it when there is no
// entry or its text fits.
void SkinnedComboBox::updateItemTip(QPoint listViewportPos)
{
    const QModelIndex index = view()->indexAt(listViewportPos);
    if (!index.isValid()) {
        hideItemTip();
        return;
    }
    // An item is as wide as the list, whatever width the measurement answered.
    QRect itemRect = view()->visualRect(index);
    // The left edge goes first, because setWidth() counts from it.
    itemRect.setLeft(0);
    itemRect.setWidth(view()->viewport()->width());
    const QString text = itemText(index.row());
    const int textWidth = QFontMetrics(font()).horizontalAdvance(text);
    if (!itemTextNeedsTip(textWidth, itemRect.width())) {
        hideItemTip();
        return;
    }
    // The tip starts where the inset ends, so it covers the entry at the text's place and at the
    // row's height.
    const QPoint topLeft = view()->viewport()->mapToGlobal(itemRect.topLeft() + QPoint(kComboListTextInset, 0));
    itemTip_->showAt(topLeft, text, font(), itemRect.height());
}

void SkinnedComboBox::showPopup()
{
    // The base class goes first: the popup's width and height are read from the result below.
    QComboBox::showPopup();
    // The list drops below the face, as wide as its longest entry; texts that the screen still
    // cuts are what the item tip is for.
    QWidget* popup = view()->window();
    // Only a list in a window of its own is moved; otherwise this would resize the window that
    // holds the combo.
    if (popup != window()) {
        // What the popup needs beside the rows, such as its frame and a scroll bar: a popup 200
        // wide with a viewport of 180 adds 20 to the width asked for.
        const int chrome = popup->width() - view()->viewport()->width();
        const QRect face(mapToGlobal(QPoint(0, 0)), size());
        popup->setGeometry(dropDownListGeometry(face, longestItemWidth() + 2 * kComboListTextInset + kItemTipSlack + chrome,
                                                popup->height(), screen()->availableGeometry()));
    }
}

void SkinnedComboBox::skinOpenList()
{
    // The list's frame and its scroll arrows are painted by the window around it, from its palette.
    QPalette colours = view()->window()->palette();
    for (const QPalette::ColorRole ground : {QPalette::Window, QPalette::Base, QPalette::Button})
        colours.setColor(ground, dropDownColours::kRow);
    for (const QPalette::ColorRole ink : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        colours.setColor(ink, dropDownColours::kRowText);
    for (const QPalette::ColorRole rim : {QPalette::Light, QPalette::Midlight, QPalette::Mid, QPalette::Dark, QPalette::Shadow})
        colours.setColor(rim, dropDownColours::kBorder);
    // Set on the container as well as the view, since the container paints the frame and scroll
    // arrows.
    view()->parentWidget()->setPalette(colours);
    view()->setPalette(colours);
}

// Measured in the combo's font, as updateItemTip() does; 0 for an empty list.
int SkinnedComboBox::longestItemWidth() const
{
    const QFontMetrics metrics(font());
    int longest = 0;
    for (int i = 0; i < count(); ++i)
        longest = std::max(longest, metrics.horizontalAdvance(itemText(i)));
    return longest;
}

// Gives the text only when the face cuts it. A cell 120 wide with side margins of 8 and 22 has
// room for 90: a text of 95 is returned, one of exactly 90 is not.
QString SkinnedComboBox::faceTipText() const
{
    const QString text = currentIndex() >= 0 ? currentText() : QString();
    const int room = cellSize().width() - textMargins_.left() - textMargins_.right();
    return QFontMetrics(font()).horizontalAdvance(text) > room ? text : QString();
}

bool SkinnedComboBox::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QComboBox::event(event);
    const QString tip = faceTipText();
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this);
    // Reported as handled even without a tip, so the base class does not answer the request as
    // well.
    return true;
}

// Closing the list also ends the hover: with tracking_ cleared, the next move over the face counts
// as a new entry.
void SkinnedComboBox::hidePopup()
{
    QComboBox::hidePopup();
    hideItemTip();
    tracking_ = false;
    setState(ButtonState::Normal);
}

void SkinnedComboBox::hideItemTip()
{
    itemTip_->hide();
}

void SkinnedComboBox::setState(ButtonState state)
{
    state_ = state;
    update();
}

void SkinnedComboBox::drawFace(QPainter& painter) const
{
    const bool enabled = isEnabled();
    // Disabled overrides the state without changing it, so enabling the combo brings back the
    // frame state_ stands for.
    const int frame = int(enabled ? state_ : ButtonState::Disabled);
    // A copy, so the text drawn on it does not stay in the strip.
    QImage face = stripFrame(skin_, frame, frameWidth_, frameHeight_);
    const QString text = currentIndex() >= 0 ? currentText() : QString();
    if (!text.isEmpty()) {
        // Lives in this block only: painting on the face must have ended before colorKeyed() reads
        // it below.
        QPainter composer(&face);
        composer.setFont(font());
        composer.setPen(enabled ? normalTextColor_ : disabledTextColor_);
        // The frame keeps the strip's pixel ratio, so the painter on it works in logical pixels,
        // as do the margins.
        const QSize cell = cellSize();
        // A QRect built from two points includes the second, hence the - 1: a cell 100 wide with a
        // right margin of 20 ends at column 79.
        const QRect textRect(QPoint(textMargins_.left(), textMargins_.top()),
                             QPoint(cell.width() - textMargins_.right() - 1,
                                    cell.height() - textMargins_.bottom() - 1));
        // A text the face cannot hold ends in an ellipsis; the tooltip has it whole.
        composer.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          composer.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
    }
    // Keyed after the text is drawn, so that the letters' soft edges blend with the frame's own
    // colours.
    const QImage keyed = colorKeyed(face, transparent_);
    smoothWhenResampled(painter, keyed);
    painter.drawImage(QPoint(0, 0), keyed);
}

void SkinnedComboBox::paintEvent(QPaintEvent*)
{
    if (skin_.isNull())
        return;
    QPainter painter(this);
    drawFace(painter);
    // The mark's rectangle is in logical pixels, while its colour is taken from the shown frame,
    // located in the strip's pixels.
    if (isFocusCueShown())
        drawFocusCue(painter, QRect(QPoint(0, 0), cellSize()).adjusted(kCueInset, kCueInset, -kCueInset, -kCueInset),
                     focusCueColor(skin_, QRect(int(isEnabled() ? state_ : ButtonState::Disabled) * frameWidth_, 0,
                                                frameWidth_, frameHeight_)));
}

void SkinnedComboBox::mouseMoveEvent(QMouseEvent* event)
{
    // Only the first move after an entry sets the hover frame; later ones leave the state alone,
    // so that dragging does not undo a press.
    if (!tracking_) {
        tracking_ = true;
        setState(ButtonState::Hover);
    }
    QComboBox::mouseMoveEvent(event);
}

void SkinnedComboBox::leaveEvent(QEvent* event)
{
    tracking_ = false;
    setState(ButtonState::Normal);
    QComboBox::leaveEvent(event);
}

void SkinnedComboBox::mousePressEvent(QMouseEvent* event)
{
    // Set before the base class handles the press, since that may open the list.
    if (event->button() == Qt::LeftButton)
        setState(ButtonState::pressed);
    QComboBox::mousePressEvent(event);
}

void SkinnedComboBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends the second press of a quick pair as a double click; without this it would not act
    // as a press.
    mousePressEvent(event);
}

void SkinnedComboBox::mouseReleaseEvent(QMouseEvent* event)
{
    QComboBox::mouseReleaseEvent(event);
    setState(ButtonState::Normal);
}

void SkinnedComboBox::keyPressEvent(QKeyEvent* event)
{
    cue_.keyPressed();
    // Repainted whatever the key does, as the focus mark may change with it.
    update();
    QComboBox::keyPressEvent(event);
}

void SkinnedComboBox::focusInEvent(QFocusEvent* event)
{
    cue_.focusIn(event->reason(), hasFocus());
    QComboBox::focusInEvent(event);
    update();
}

void SkinnedComboBox::focusOutEvent(QFocusEvent* event)
{
    cue_.focusOut(event->reason());
    QComboBox::focusOutEvent(event);
    update();
}

void SkinnedComboBox::wheelEvent(QWheelEvent* event)
{
    // A choice is made in the open list only; the wheel scrolls whatever holds the combo.
    event->ignore();
}

bool SkinnedComboBox::eventFilter(QObject* watched, QEvent* event)
{
    // Paint counts as well as movement: when the list scrolls under a resting pointer, another
    // entry comes to lie there without a mouse move. The pointer's place is then asked of the
    // cursor.
    if (watched == view()->viewport()) {
        if (event->type() == QEvent::MouseMove)
            updateItemTip(static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (event->type() == QEvent::Paint)
            updateItemTip(view()->viewport()->mapFromGlobal(QCursor::pos()));
        else if (event->type() == QEvent::Leave)
            hideItemTip();
    }
    // The base class sees each event too and alone decides whether it is consumed.
    return QComboBox::eventFilter(watched, event);
}

}  // namespace velunor
