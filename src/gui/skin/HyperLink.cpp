/*
 * Shows a label as a link and paints it without QLabel's own drawing. Pointer events set over_, a
 * click may set visited_, and textColour turns the two into the colour that paintEvent uses. The
 * underline lives in the widget's font, so changing it means setting a new font. Left releases
 * inside the label go through click(), which opens the address and then may notify the parent.
 */
#include "gui/skin/HyperLink.h"

#include "platform/OpenUrl.h"
#include "gui/skin/SkinAccessibility.h"
#include "gui/skin/SkinImage.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace velunor {

QEvent::Type HyperLink::ClickedEvent::eventType()
{
    // Each registration reserves a new number, so it is done once and kept; otherwise no two
    // events would share a type.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

HyperLink::HyperLink(const QString& text, const QString& url, QWidget* parent)
    : QLabel(text, parent), url_(url.isEmpty() ? text : url), opener_(openUrl)
{
    // A static's text sits at the top left unless its style says otherwise.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Here the parameter hides the method, hence this->. The alignment is set before this point
    // because fitting reads it to decide which edge stays put.
    if (this->text().isEmpty())
        setLinkText(url_);
    fitToText();
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    setTooltipEnabled(tooltipEnabled_);
    installSkinAccessibility();
}

void HyperLink::setUrl(const QString& url)
{
    url_ = url;
    fitToText();
    // Applied again so that an enabled tooltip shows the new address; a disabled one stays empty.
    setTooltipEnabled(tooltipEnabled_);
}

void HyperLink::setLinkText(const QString& text)
{
    if (text.isEmpty())
        return;
    setText(text);
    repaint();
    fitToText();
}

void HyperLink::setBackgroundColour(const QColor& colour)
{
    backgroundColour_ = colour;
    update();
}

void HyperLink::setVisited(bool visited)
{
    visited_ = visited;
    update();
}

void HyperLink::setUnderline(Underline underline)
{
    // OnHover and Never both start without the underline; pointerOver adds it for OnHover.
    if (underline != underline_)
        setUnderlined(underline == Underline::Always);
    underline_ = underline;
}

void HyperLink::setColours(const QColor& link, const QColor& visited, const QColor& hover)
{
    linkColour_ = link;
    visitedColour_ = visited;
    hoverColour_ = hover;
    update();
}

void HyperLink::setTooltipEnabled(bool enabled)
{
    tooltipEnabled_ = enabled;
    setToolTip(enabled ? url_ : QString());
}

void HyperLink::fitToText()
{
    if (!fitToText_)
        return;
    // Measured on an underlined copy of the font, so the size does not depend on whether the
    // pointer is over the link.
    QFont underlined = font();
    underlined.setUnderline(true);
    const QFontMetrics metrics(underlined);
    const QRect client = contentsRect();
    // The difference between the outer and inner width is what the margins take; it is added back
    // because the geometry set below is the outer one.
    const int neededWidth = metrics.horizontalAdvance(text()) + (width() - client.width());
    const int neededHeight = metrics.height() + (height() - client.height());
    QRect window = geometry();
    // Centred edges move by integer halves of the difference, as a static's would.
    if (alignment() & Qt::AlignVCenter) {
        // A height of 30 that needs 20 moves both edges in by 5. A height of 31 also gives 5 and
        // ends at 21, one more than needed. When the text needs more room, the half is negative
        // and the edges move out.
        const int half = (window.height() - neededHeight) / 2;
        window.adjust(0, half, 0, -half);
    } else {
        window.setHeight(neededHeight);
    }
    if (alignment() & Qt::AlignHCenter) {
        const int half = (window.width() - neededWidth) / 2;
        window.adjust(half, 0, -half, 0);
    } else if (alignment() & Qt::AlignRight) {
        // Keeps the right edge: left 10 and width 100 give right() 109, so a needed width of 60
        // puts the left at 50.
        window.setLeft(window.right() + 1 - neededWidth);
    } else {
        window.setWidth(neededWidth);
    }
    setGeometry(window);
}

QColor HyperLink::textColour() const
{
    // Hover outranks visited, so a visited link still changes colour under the pointer.
    if (over_)
        return hoverColour_;
    return visited_ ? visitedColour_ : linkColour_;
}

QColor HyperLink::backgroundColour() const
{
    return backgroundColour_.isValid() ? backgroundColour_ : palette().color(QPalette::Button);
}

void HyperLink::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), backgroundColour());
    painter.setPen(textColour());
    painter.setFont(font());
    painter.drawText(contentsRect(), static_cast<int>(alignment()) | Qt::TextSingleLine, text());
}

void HyperLink::pointerOver()
{
    if (over_)
        return;
    over_ = true;
    if (underline_ == Underline::OnHover)
        setUnderlined(true);
    update();
}

void HyperLink::setUnderlined(bool underlined)
{
    // The control's own font, whatever it is now, with or without the underline.
    QFont changed = font();
    changed.setUnderline(underlined);
    setFont(changed);
    update();
}

void HyperLink::enterEvent(QEnterEvent* event)
{
    pointerOver();
    QLabel::enterEvent(event);
}

void HyperLink::mouseMoveEvent(QMouseEvent* event)
{
    // Needed besides the enter event: click() clears over_ while the pointer may still be on the
    // link, and the next motion brings the hover look back.
    pointerOver();
    QLabel::mouseMoveEvent(event);
}

void HyperLink::leaveEvent(QEvent* event)
{
    over_ = false;
    if (underline_ != Underline::Always)
        setUnderlined(false);
    update();
    QLabel::leaveEvent(event);
}

void HyperLink::mouseReleaseEvent(QMouseEvent* event)
{
    // The label still gets the release when the pointer has slid off it, so the position check
    // lets the user abandon a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
    QLabel::mouseReleaseEvent(event);
}

void HyperLink::click()
{
    over_ = false;
    // With opening switched off the click counts as a success: the link becomes visited without
    // the opener being called.
    const bool opened = openOnClick_ ? opener_(url_.toStdString()) : true;
    // A failed open leaves the link as it was; only the beep tells.
    if (opened)
        setVisited(true);
    else
        QApplication::beep();
    if (notifyParent_ && parentWidget()) {
        // sendEvent delivers before it returns, so the event can live on the stack. The parent is
        // told after a failed open too.
        ClickedEvent clicked(this);
        QCoreApplication::sendEvent(parentWidget(), &clicked);
    }
}

}  // namespace velunor
