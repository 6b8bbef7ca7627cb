/*
 * Turns a label into a link whose colour follows over_ and visited_ and whose underline is kept in
 * the widget's own font. Entering and moving both go through PointerOver, leaving undoes it, and a
 * left release inside the label runs Click, which calls the opener, marks the link visited and may
 * tell the parent. Changes of text or address also refit the window through FitToText, unless
 * fitting is off.
 */
#include "ui/controls/CMyHyperLink.h"

#include "platform/OpenUrl.h"
#include "ui/controls/SkinImage.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace velunor {

QEvent::Type CMyHyperLink::ClickedEvent::EventType()
{
    // The static registers the type once, so a parent can compare the type of an incoming event
    // with EventType().
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

CMyHyperLink::CMyHyperLink(const QString& text, const QString& url, QWidget* parent)
    : QLabel(text, parent), url_(url.isEmpty() ? text : url), opener_(OpenUrl)
{
    // A static's text sits at the top left unless its style says otherwise.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Here the address given, if any, becomes the text; if both are empty, SetLinkText ignores the
    // call.
    if (this->text().isEmpty())
        SetLinkText(url_);
    FitToText();
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    SetTooltipEnabled(tooltipEnabled_);
}

void CMyHyperLink::SetURL(const QString& url)
{
    url_ = url;
    FitToText();
    SetTooltipEnabled(tooltipEnabled_);
}

void CMyHyperLink::SetLinkText(const QString& text)
{
    if (text.isEmpty())
        return;
    setText(text);
    repaint();
    FitToText();
}

void CMyHyperLink::SetBackgroundColour(COLORREF colour)
{
    backgroundColour_ = colour;
    update();
}

void CMyHyperLink::SetVisited(bool visited)
{
    visited_ = visited;
    update();
}

void CMyHyperLink::SetUnderlineMode(int mode)
{
    // A new mode changes the font at once: hover mode starts without the line and gets it when the
    // pointer next enters.
    if (mode != underlineMode_)
        SetUnderlined(mode == UnderlineAlways);
    underlineMode_ = mode;
}

void CMyHyperLink::SetColours(COLORREF link, COLORREF visited, COLORREF hover)
{
    linkColour_ = link;
    visitedColour_ = visited;
    hoverColour_ = hover;
    update();
}

void CMyHyperLink::SetTooltipEnabled(bool enabled)
{
    tooltipEnabled_ = enabled;
    // The tip is a copy of the address, which is why SetURL calls this again after a change.
    setToolTip(enabled ? url_ : QString());
}

void CMyHyperLink::FitToText()
{
    if (!fitToText_)
        return;
    // Measured with the underline on whatever the current look, so the size does not depend on
    // hovering.
    QFont underlined = font();
    underlined.setUnderline(true);
    const QFontMetrics metrics(underlined);
    const QRect client = contentsRect();
    // The difference between the widget and its contents is the frame and margins, which must be
    // added to the text's own size.
    const int neededWidth = metrics.horizontalAdvance(text()) + (width() - client.width());
    const int neededHeight = metrics.height() + (height() - client.height());
    QRect window = geometry();
    // Centred edges move by integer halves of the difference, as a static's would.
    if (alignment() & Qt::AlignVCenter) {
        // A window 40 high that needs 20 loses 10 at each edge. An odd difference leaves a pixel
        // over: 41 high gives a half of 10 and ends at 21.
        const int half = (window.height() - neededHeight) / 2;
        window.adjust(0, half, 0, -half);
    } else {
        window.setHeight(neededHeight);
    }
    if (alignment() & Qt::AlignHCenter) {
        const int half = (window.width() - neededWidth) / 2;
        window.adjust(half, 0, -half, 0);
    } else if (alignment() & Qt::AlignRight) {
        // QRect's right() is the last column inside, hence the 1: with left 100 and width 50 it is
        // 149, and a needed width of 30 gives a left of 120.
        window.setLeft(window.right() + 1 - neededWidth);
    } else {
        window.setWidth(neededWidth);
    }
    setGeometry(window);
}

COLORREF CMyHyperLink::TextColour() const
{
    // Hovering wins over visited.
    if (over_)
        return hoverColour_;
    return visited_ ? visitedColour_ : linkColour_;
}

QColor CMyHyperLink::BackgroundColour() const
{
    if (backgroundColour_ == kNoBackground)
        return palette().color(QPalette::Button);
    return ToQColor(backgroundColour_);
}

void CMyHyperLink::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), BackgroundColour());
    painter.setPen(ToQColor(TextColour()));
    painter.setFont(font());
    painter.drawText(contentsRect(), static_cast<int>(alignment()) | Qt::TextSingleLine, text());
}

void CMyHyperLink::PointerOver()
{
    // Every mouse move comes through here, so the font is touched only on the first one after
    // over_ was cleared.
    if (over_)
        return;
    over_ = true;
    if (underlineMode_ == UnderlineOnHover)
        SetUnderlined(true);
    update();
}

void CMyHyperLink::SetUnderlined(bool underlined)
{
    // The control's own font, whatever it is now, with or without the underline.
    QFont changed = font();
    changed.setUnderline(underlined);
    setFont(changed);
    update();
}

void CMyHyperLink::enterEvent(QEnterEvent* event)
{
    PointerOver();
    QLabel::enterEvent(event);
}

void CMyHyperLink::mouseMoveEvent(QMouseEvent* event)
{
    PointerOver();
    QLabel::mouseMoveEvent(event);
}

void CMyHyperLink::leaveEvent(QEvent* event)
{
    over_ = false;
    if (underlineMode_ != UnderlineAlways)
        SetUnderlined(false);
    update();
    QLabel::leaveEvent(event);
}

void CMyHyperLink::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the label cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Click();
    QLabel::mouseReleaseEvent(event);
}

void CMyHyperLink::Click()
{
    // Lets the visited colour show right after the click; the next move over the link brings the
    // hover colour back.
    over_ = false;
    // With opening turned off the click counts as a success: the link becomes visited.
    const bool opened = openOnClick_ ? opener_(url_.toStdString()) : true;
    // A failed open leaves the link as it was; only the beep tells.
    if (opened)
        SetVisited(true);
    else
        QApplication::beep();
    if (notifyParent_ && parentWidget()) {
        // The event is delivered before sendEvent returns, so it can live on the stack, but the
        // receiver must not keep it. Nor may it delete the link directly, because
        // mouseReleaseEvent still uses the link afterwards. The parent is told even when opening
        // failed.
        ClickedEvent clicked(this);
        QCoreApplication::sendEvent(parentWidget(), &clicked);
    }
}

}  // namespace velunor
