#pragma once
// A static text that is a web link: coloured by state (at rest, under the pointer, visited), an
// underline on hover (or never, or always), a hand cursor, the address as tooltip, and a click
// that opens the address and may tell the parent.
#include <QColor>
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

    enum class Underline { OnHover, Never, Always };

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
    QString url() const { return url_; }
    // Replaces the text (an empty text is ignored) and refits the window.
    void setLinkText(const QString& text);
    // An invalid colour means the system's button face.
    void setBackgroundColour(const QColor& colour);
    void setVisited(bool visited);
    bool isVisited() const { return visited_; }
    void setUnderline(Underline underline);
    Underline underline() const { return underline_; }
    // Sizes the window to its text, keeping the edge its alignment anchors.
    void fitToText();

    void setColours(const QColor& link, const QColor& visited, const QColor& hover);
    void setOpenOnClick(bool open) { openOnClick_ = open; }
    void setNotifyParent(bool notify) { notifyParent_ = notify; }
    void setFitToText(bool fit) { fitToText_ = fit; }
    void setTooltipEnabled(bool enabled);
    void setUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

    bool isOver() const { return over_; }
    // The text colour of the current state.
    QColor textColour() const;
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

    QColor linkColour_{0, 0, 0};
    QColor visitedColour_{0, 104, 183};
    QColor hoverColour_{230, 0, 17};
    QColor backgroundColour_;
    bool over_ = false;
    bool visited_ = false;
    Underline underline_ = Underline::OnHover;
    bool fitToText_ = true;
    QString url_;
    bool openOnClick_ = true;
    bool notifyParent_ = false;
    bool tooltipEnabled_ = true;
    UrlOpener opener_;
};

}  // namespace velunor
