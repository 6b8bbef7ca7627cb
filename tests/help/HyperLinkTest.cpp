#include "ui/controls/CMyHyperLink.h"

#include "platform/OpenUrl.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velunor {
namespace {

constexpr COLORREF kRestColour = RGB(0, 0, 0);
constexpr COLORREF kHoverColour = RGB(230, 0, 17);
constexpr COLORREF kVisitedColour = RGB(0, 104, 183);

// Counts the click notifications that reach a parent.
class ClickRecorder : public QWidget {
public:
    std::vector<CMyHyperLink*> clicks;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == CMyHyperLink::ClickedEvent::EventType())
            clicks.push_back(static_cast<CMyHyperLink::ClickedEvent*>(event)->Link());
        return QWidget::event(event);
    }
};

struct LinkFixture : testing::Test {
    ClickRecorder parent;
    CMyHyperLink* link = new CMyHyperLink(QStringLiteral("Calibrate"), QStringLiteral("www.velunor.example"), &parent);
    std::vector<std::string> opened;
    bool openSucceeds = true;

    LinkFixture()
    {
        parent.resize(300, 100);
        link->move(10, 10);
        link->SetUrlOpener([this](const std::string& address) {
            opened.push_back(address);
            return openSucceeds;
        });
        parent.show();
    }
    void Click() { QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, 2)); }
    bool PaintedWith(COLORREF colour)
    {
        const QImage image = link->grab().toImage();
        const QRgb wanted = qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF))
                    return true;
        return false;
    }
};

TEST(HyperLink, EmptyTextShowsTheAddressAndEmptyAddressTakesTheText)
{
    const CMyHyperLink addressOnly(QString(), QStringLiteral("www.velunor.example"));
    EXPECT_EQ(addressOnly.text(), QStringLiteral("www.velunor.example"));
    EXPECT_EQ(addressOnly.URL(), QStringLiteral("www.velunor.example"));
    const CMyHyperLink textOnly(QStringLiteral("www.other.example"));
    EXPECT_EQ(textOnly.URL(), QStringLiteral("www.other.example"));
    EXPECT_EQ(textOnly.toolTip(), QStringLiteral("www.other.example"));
    EXPECT_EQ(textOnly.cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(LinkFixture, ClickOpensTheAddressAndMarksTheLinkVisited)
{
    EXPECT_EQ(link->TextColour(), kRestColour);
    Click();
    EXPECT_EQ(opened, std::vector<std::string>{"www.velunor.example"});
    EXPECT_TRUE(link->IsVisited());
    EXPECT_EQ(link->TextColour(), kVisitedColour);
    EXPECT_TRUE(PaintedWith(kVisitedColour));
}

TEST_F(LinkFixture, FailedOpenLeavesTheLinkUnvisited)
{
    openSucceeds = false;
    Click();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_FALSE(link->IsVisited());
    EXPECT_EQ(link->TextColour(), kRestColour);
}

TEST_F(LinkFixture, EmptyAddressCountsAsAVisitWithoutOpeningAnything)
{
    // The program's own opener: with nothing to open it starts nothing.
    link->SetUrlOpener(OpenUrl);
    link->SetURL(QString());
    Click();
    EXPECT_TRUE(link->IsVisited());
    EXPECT_EQ(link->TextColour(), kVisitedColour);
}

TEST_F(LinkFixture, WithOpenOnClickOffAClickOnlyMarksTheLinkVisited)
{
    link->SetOpenOnClick(false);
    Click();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(link->IsVisited());
}

TEST_F(LinkFixture, ParentHearsOfTheClickOnlyWhenNotifyParentIsSet)
{
    Click();
    EXPECT_TRUE(parent.clicks.empty());
    link->SetNotifyParent(true);
    Click();
    ASSERT_EQ(parent.clicks.size(), 1u);
    EXPECT_EQ(parent.clicks[0], link);
    // Also when opening failed: the parent is told of the click, not of the visit.
    openSucceeds = false;
    Click();
    EXPECT_EQ(parent.clicks.size(), 2u);
}

TEST_F(LinkFixture, PointerOverShowsTheHoverColourUntilItLeaves)
{
    QTest::mouseMove(link, QPoint(3, 3));
    EXPECT_TRUE(link->IsOver());
    EXPECT_EQ(link->TextColour(), kHoverColour);
    EXPECT_TRUE(PaintedWith(kHoverColour));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(link, &leave);
    EXPECT_FALSE(link->IsOver());
    EXPECT_EQ(link->TextColour(), kRestColour);
    EXPECT_FALSE(PaintedWith(kHoverColour));
}

TEST_F(LinkFixture, UnderlineFollowsItsMode)
{
    struct Case {
        int mode;
        bool atRest;
        bool underPointer;
    };
    const Case cases[] = {
        {CMyHyperLink::UnderlineOnHover, false, true},
        {CMyHyperLink::UnderlineNever, false, false},
        {CMyHyperLink::UnderlineAlways, true, true},
    };
    for (const Case& c : cases) {
        link->SetUnderlineMode(c.mode);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(link, &leave);
        EXPECT_EQ(link->font().underline(), c.atRest) << c.mode;
        QTest::mouseMove(link, QPoint(3, 3));
        EXPECT_EQ(link->font().underline(), c.underPointer) << c.mode;
        QCoreApplication::sendEvent(link, &leave);
    }
}

TEST_F(LinkFixture, UnderlineKeepsTheFontTheLinkTookFromItsDialog)
{
    parent.setFont(QFont(QStringLiteral("Arial"), 12));
    QTest::mouseMove(link, QPoint(3, 3));
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->font().pointSize(), 12);
    EXPECT_EQ(link->font().family(), QStringLiteral("Arial"));
}

TEST_F(LinkFixture, BackgroundIsTheChosenColourOrTheButtonFace)
{
    const QPoint corner(link->width() - 1, link->height() - 1);
    EXPECT_EQ(link->grab().toImage().pixelColor(corner), link->palette().color(QPalette::Button));
    link->SetBackgroundColour(RGB(255, 255, 255));
    EXPECT_EQ(link->grab().toImage().pixelColor(corner), QColor(Qt::white));
}

TEST(HyperLink, FitToTextKeepsTheEdgeItsAlignmentAnchors)
{
    struct Case {
        Qt::Alignment alignment;
        int expectedLeft;
        int expectedWidth;
        const char* name;
    };
    QWidget parent;
    CMyHyperLink link(QStringLiteral("Calibrate @ www.velunor.example"), QString(), &parent);
    QFont underlined = link.font();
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
        link.setGeometry(start);
        link.FitToText();
        EXPECT_EQ(link.x(), c.expectedLeft) << c.name;
        EXPECT_EQ(link.width(), c.expectedWidth) << c.name;
        EXPECT_EQ(link.y(), 40) << c.name;
        EXPECT_EQ(link.height(), textHeight) << c.name;
    }
    link.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    link.setGeometry(start);
    link.FitToText();
    EXPECT_EQ(link.y(), 40 + (80 - textHeight) / 2);
    link.SetFitToText(false);
    link.setGeometry(start);
    link.SetLinkText(QStringLiteral("x"));
    EXPECT_EQ(link.geometry(), start);
}

}  // namespace
}  // namespace velunor
