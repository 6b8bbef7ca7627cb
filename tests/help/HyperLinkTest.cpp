#include "gui/skin/HyperLink.h"

#include "platform/OpenUrl.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velunor {
namespace {

const QColor kRestColour(0, 0, 0);
const QColor kHoverColour(230, 0, 17);
const QColor kVisitedColour(0, 104, 183);

// Counts the click notifications that reach a parent.
class ClickRecorder : public QWidget {
public:
    std::vector<HyperLink*> clicks;

protected:
    // The cast rests on the type check just before it. The event still goes on to QWidget, so
    // recording a click doesn't swallow other events.
    bool event(QEvent* event) override
    {
        if (event->type() == HyperLink::ClickedEvent::eventType())
            clicks.push_back(static_cast<HyperLink::ClickedEvent*>(event)->link());
        return QWidget::event(event);
    }
};

// The parent widget owns the link and deletes it, so the fixture must not. The opener captures
// this and writes to opened, which ties it to the fixture's lifetime.
struct LinkFixture : testing::Test {
    ClickRecorder parent;
    HyperLink* link = new HyperLink(QStringLiteral("Calibrate"), QStringLiteral("www.velunor.example"), &parent);
    std::vector<std::string> opened;
    bool openSucceeds = true;

    LinkFixture()
    {
        parent.resize(300, 100);
        link->move(10, 10);
        link->setUrlOpener([this](const std::string& address) {
            opened.push_back(address);
            return openSucceeds;
        });
        parent.show();
    }
    void click() { QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, 2)); }
    // True if at least one pixel has exactly this colour, alpha ignored. One is enough, because
    // smoothed glyph edges blend with the background and match neither colour.
    bool paintedWith(const QColor& colour)
    {
        const QImage image = link->grab().toImage();
        const QRgb wanted = colour.rgb();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF))
                    return true;
        return false;
    }
};

// Text and address stand in for each other when one is missing; the tool tip shows the address.
TEST(HyperLink, EmptyTextShowsTheAddressAndEmptyAddressTakesTheText)
{
    const HyperLink addressOnly(QString(), QStringLiteral("www.velunor.example"));
    EXPECT_EQ(addressOnly.text(), QStringLiteral("www.velunor.example"));
    EXPECT_EQ(addressOnly.url(), QStringLiteral("www.velunor.example"));
    const HyperLink textOnly(QStringLiteral("www.other.example"));
    EXPECT_EQ(textOnly.url(), QStringLiteral("www.other.example"));
    EXPECT_EQ(textOnly.toolTip(), QStringLiteral("www.other.example"));
    EXPECT_EQ(textOnly.cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(LinkFixture, ClickOpensTheAddressAndMarksTheLinkVisited)
{
    EXPECT_EQ(link->textColour(), kRestColour);
    click();
    // The address reaches the opener just as it was given, with no scheme put in front.
    EXPECT_EQ(opened, std::vector<std::string>{"www.velunor.example"});
    EXPECT_TRUE(link->isVisited());
    EXPECT_EQ(link->textColour(), kVisitedColour);
    EXPECT_TRUE(paintedWith(kVisitedColour));
}

TEST_F(LinkFixture, FailedOpenLeavesTheLinkUnvisited)
{
    // The visit depends on the opener's result, not on the click: a false return keeps the rest
    // colour, so the user can see the page was not reached.
    openSucceeds = false;
    click();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_FALSE(link->isVisited());
    EXPECT_EQ(link->textColour(), kRestColour);
}

TEST_F(LinkFixture, EmptyAddressCountsAsAVisitWithoutOpeningAnything)
{
    // The program's own opener: with nothing to open it starts nothing.
    link->setUrlOpener(openUrl);
    link->setUrl(QString());
    click();
    EXPECT_TRUE(link->isVisited());
    EXPECT_EQ(link->textColour(), kVisitedColour);
}

TEST_F(LinkFixture, WithOpenOnClickOffAClickOnlyMarksTheLinkVisited)
{
    // With opening off no result exists to wait for, so the click alone counts as the visit.
    link->setOpenOnClick(false);
    click();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(link->isVisited());
}

TEST_F(LinkFixture, ParentHearsOfTheClickOnlyWhenNotifyParentIsSet)
{
    click();
    EXPECT_TRUE(parent.clicks.empty());
    link->setNotifyParent(true);
    click();
    // One, not two: the first click came before notification was switched on and is not delivered
    // later.
    ASSERT_EQ(parent.clicks.size(), 1u);
    EXPECT_EQ(parent.clicks[0], link);
    // Also when opening failed: the parent is told of the click, not of the visit.
    openSucceeds = false;
    click();
    EXPECT_EQ(parent.clicks.size(), 2u);
}

TEST_F(LinkFixture, PointerOverShowsTheHoverColourUntilItLeaves)
{
    QTest::mouseMove(link, QPoint(3, 3));
    EXPECT_TRUE(link->isOver());
    EXPECT_EQ(link->textColour(), kHoverColour);
    EXPECT_TRUE(paintedWith(kHoverColour));
    // Leaving is simulated by sending the event directly. sendEvent delivers at once and doesn't
    // take ownership, so an event on the stack will do.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(link, &leave);
    EXPECT_FALSE(link->isOver());
    EXPECT_EQ(link->textColour(), kRestColour);
    EXPECT_FALSE(paintedWith(kHoverColour));
}

TEST_F(LinkFixture, UnderlineFollowsItsMode)
{
    struct Case {
        HyperLink::Underline underline;
        bool atRest;
        bool underPointer;
    };
    const Case cases[] = {
        {HyperLink::Underline::OnHover, false, true},
        {HyperLink::Underline::Never, false, false},
        {HyperLink::Underline::Always, true, true},
    };
    for (const Case& c : cases) {
        link->setUnderline(c.underline);
        // Puts the link at rest before the mode is checked, so that a pointer state left from
        // before can't affect the first expectation.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(link, &leave);
        EXPECT_EQ(link->font().underline(), c.atRest) << int(c.underline);
        QTest::mouseMove(link, QPoint(3, 3));
        EXPECT_EQ(link->font().underline(), c.underPointer) << int(c.underline);
        QCoreApplication::sendEvent(link, &leave);
    }
}

TEST_F(LinkFixture, UnderlineKeepsTheFontTheLinkTookFromItsDialog)
{
    // Set on the parent after the link was made, so the link gets it by inheritance. Switching the
    // underline on must change that one attribute and keep family and size.
    parent.setFont(QFont(QStringLiteral("Arial"), 12));
    QTest::mouseMove(link, QPoint(3, 3));
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->font().pointSize(), 12);
    EXPECT_EQ(link->font().family(), QStringLiteral("Arial"));
}

TEST_F(LinkFixture, BackgroundIsTheChosenColourOrTheButtonFace)
{
    // The bottom right pixel stands for the background, on the assumption that no glyph reaches
    // it.
    const QPoint corner(link->width() - 1, link->height() - 1);
    EXPECT_EQ(link->grab().toImage().pixelColor(corner), link->palette().color(QPalette::Button));
    link->setBackgroundColour(Qt::white);
    EXPECT_EQ(link->grab().toImage().pixelColor(corner), QColor(Qt::white));
}

// Fitting shrinks the link to its text while the aligned edge, or the centre, stays put. With a
// text 181 wide, the spare width is 319 and its integer half 159: centred, the left edge goes to
// 209 and the width to 500 - 318 = 182, one more than the text.
TEST(HyperLink, FitToTextKeepsTheEdgeItsAlignmentAnchors)
{
    struct Case {
        Qt::Alignment alignment;
        int expectedLeft;
        int expectedWidth;
        const char* name;
    };
    QWidget parent;
    HyperLink link(QStringLiteral("Calibrate @ www.velunor.example"), QString(), &parent);
    QFont underlined = link.font();
    // Measured underlined, as the widget's fitted size is expected to be, whether or not the
    // underline is showing.
    underlined.setUnderline(true);
    const int textWidth = QFontMetrics(underlined).horizontalAdvance(link.text());
    const int textHeight = QFontMetrics(underlined).height();
    const QRect start(50, 40, 500, 80);
    const int spare = start.width() - textWidth;
    const Case cases[] = {
        {Qt::AlignLeft | Qt::AlignTop, 50, textWidth, "left"},
        {Qt::AlignRight | Qt::AlignTop, 550 - textWidth, textWidth, "right"},
        // Both edges move by the integer half of the spare width.
        {Qt::AlignHCenter | Qt::AlignTop, 50 + spare / 2, 500 - 2 * (spare / 2), "centre"},
    };
    for (const Case& c : cases) {
        link.setAlignment(c.alignment);
        // Set again for each row, since the fit before has already shrunk the rectangle.
        link.setGeometry(start);
        link.fitToText();
        EXPECT_EQ(link.x(), c.expectedLeft) << c.name;
        EXPECT_EQ(link.width(), c.expectedWidth) << c.name;
        EXPECT_EQ(link.y(), 40) << c.name;
        EXPECT_EQ(link.height(), textHeight) << c.name;
    }
    link.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    link.setGeometry(start);
    link.fitToText();
    // Centred vertically by the same integer half: a text 16 high lands at 40 + 64 / 2 = 72.
    EXPECT_EQ(link.y(), 40 + (80 - textHeight) / 2);
    link.setFitToText(false);
    link.setGeometry(start);
    link.setLinkText(QStringLiteral("x"));
    // With fitting off, a new and much shorter text leaves the geometry alone.
    EXPECT_EQ(link.geometry(), start);
}

}  // namespace
}  // namespace velunor
