#pragma once
// A static text that is a web link: coloured by state (at rest, under the pointer, visited), an
// underline on hover (or never, or always), a hand cursor, the address as tooltip, and a click
// that opens the address and may tell the parent.
#include "platform/ColorRef.h"

#include <QEvent>
#include <QLabel>

#include <functional>
#include <string>

namespace velunor {

class HyperLink : public QLabel {
    Q_OBJECT
public:
    // Opens an address; true when it was opened (an empty address counts as opened).
    using UrlOpener = std::function<bool(const std::string& address)>;

    enum UnderlineMode { UnderlineOnHover = -1, UnderlineNever = 0, UnderlineAlways = 1 };
    // The background colour that means "the system's button face".
    static constexpr ColorRef kNoBackground = 0xFFFFFFFF;

    // sent to the parent on a click when notify-parent is set.
    class ClickedEvent : public QEvent {
    public:
        explicit ClickedEvent(HyperLink* link) : QEvent(eventType()), link_(link) {}
        HyperLink* link() const { return link_; }
        static QEvent::Type eventType();

    private:
        HyperLink* link_;
    };

    // Like a static text taken over as a link: without an address the text is the address,
    // without a text the address is shown.
    explicit HyperLink(const QString& text = {}, const QString& url = {}, QWidget* parent = nullptr);

    void setUrl(const QString& url);
    QString URL() const { return url_; }
    // Replaces the text (an empty text is ignored) and refits the window.
    void setLinkText(const QString& text);
    void setBackgroundColour(ColorRef colour);
    void setVisited(bool visited);
    bool isVisited() const { return visited_; }
    void setUnderlineMode(int mode);
    int UnderlineMode() const { return underlineMode_; }
    // Sizes the window to its text, keeping the edge its alignment anchors.
    void fitToText();

    void setColours(ColorRef link, ColorRef visited, ColorRef hover);
    void setOpenOnClick(bool open) { openOnClick_ = open; }
    void setNotifyParent(bool notify) { notifyParent_ = notify; }
    void setFitToText(bool fit) { fitToText_ = fit; }
    void setTooltipEnabled(bool enabled);
    void setUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

    bool isOver() const { return over_; }
    // The text colour of the current state.
    ColorRef textColour() const;
    // Does what a click does: opens the address (marking the link visited) and tells the parent
    // when asked to.
    void click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void pointerOver();
    void setUnderlined(bool underlined);
    QColor backgroundColour() const;

    ColorRef linkColour_ = 0x000000;
    ColorRef visitedColour_ = rgbColor(0, 104, 183);
    ColorRef hoverColour_ = rgbColor(230, 0, 17);
    ColorRef backgroundColour_ = kNoBackground;
    bool over_ = false;
    bool visited_ = false;
    int underlineMode_ = UnderlineOnHover;
    bool fitToText_ = true;
    QString url_;
    bool openOnClick_ = true;
    bool notifyParent_ = false;
    bool tooltipEnabled_ = true;
    UrlOpener opener_;
};

}  // namespace velunor
