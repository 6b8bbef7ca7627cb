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

class CMyHyperLink : public QLabel {
    Q_OBJECT
public:
    // Opens an address; true when it was opened (an empty address counts as opened).
    using UrlOpener = std::function<bool(const std::string& address)>;

    enum UnderlineMode { UnderlineOnHover = -1, UnderlineNever = 0, UnderlineAlways = 1 };
    // The background colour that means "the system's button face".
    static constexpr COLORREF kNoBackground = 0xFFFFFFFF;

    // Sent to the parent on a click when notify-parent is set.
    class ClickedEvent : public QEvent {
    public:
        explicit ClickedEvent(CMyHyperLink* link) : QEvent(EventType()), link_(link) {}
        CMyHyperLink* Link() const { return link_; }
        static QEvent::Type EventType();

    private:
        CMyHyperLink* link_;
    };

    // Like a static text taken over as a link: without an address the text is the address,
    // without a text the address is shown.
    explicit CMyHyperLink(const QString& text = {}, const QString& url = {}, QWidget* parent = nullptr);

    void SetURL(const QString& url);
    QString URL() const { return url_; }
    // Replaces the text (an empty text is ignored) and refits the window.
    void SetLinkText(const QString& text);
    void SetBackgroundColour(COLORREF colour);
    void SetVisited(bool visited);
    bool IsVisited() const { return visited_; }
    void SetUnderlineMode(int mode);
    int UnderlineMode() const { return underlineMode_; }
    // Sizes the window to its text, keeping the edge its alignment anchors.
    void FitToText();

    void SetColours(COLORREF link, COLORREF visited, COLORREF hover);
    void SetOpenOnClick(bool open) { openOnClick_ = open; }
    void SetNotifyParent(bool notify) { notifyParent_ = notify; }
    void SetFitToText(bool fit) { fitToText_ = fit; }
    void SetTooltipEnabled(bool enabled);
    void SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

    bool IsOver() const { return over_; }
    // The text colour of the current state.
    COLORREF TextColour() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PointerOver();
    void SetUnderlined(bool underlined);
    void Click();
    QColor BackgroundColour() const;

    COLORREF linkColour_ = 0x000000;
    COLORREF visitedColour_ = RGB(0, 104, 183);
    COLORREF hoverColour_ = RGB(230, 0, 17);
    COLORREF backgroundColour_ = kNoBackground;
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
