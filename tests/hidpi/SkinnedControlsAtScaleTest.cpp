// Skinned controls on a scaled screen: a control is as large as one frame in logical pixels, so it
// takes the mouse exactly where its face is drawn, and the face lands on the device pixels of the
// drawing made for the screen, keyed around its shape.
#include "ScaledScreen.h"

#include "core/skin/SkinPalette.h"
#include "core/skin/TabLook.h"
#include "gui/skin/SkinImage.h"
#include "gui/skin/SkinnedButton.h"
#include "gui/skin/SkinnedTabBar.h"
#include "platform/BitmapResources.h"

#include <QSignalSpy>
#include <QWindow>

#include <gtest/gtest.h>

namespace velunor::test {
namespace {

constexpr Bitmap kOkStrip = Bitmap::OkEnglish;     // four frames of 79 x 33, keyed red
constexpr Bitmap kTabStrip = Bitmap::TabsEnglish;  // twelve frames of 103 x 30, keyed red
constexpr QPoint kPlace(8, 8);      // whole device pixels at every tested scale
constexpr QSize kOkFrame(79, 33);

// The keyed frame `index` of `strip` (in its own pixels) must show at `origin` (device pixels):
// its opaque pixels exactly, the window's colour where it is keyed. Compared over the device
// pixels the frame covers completely.
void expectFrameAt(const QImage& picture, QPoint origin, const QImage& strip, int frames, int index)
{
    const QImage keyed = colorKeyed(strip, velunor::palette::kKeyRed);
    const int frameWidth = keyed.width() / frames;
    const QSize logical = logicalSize(keyed, {frameWidth, keyed.height()});
    const QSize covered(int(logical.width() * screenRatio()), int(logical.height() * screenRatio()));
    int differences = 0;
    for (int y = 0; y < covered.height(); ++y) {
        for (int x = 0; x < covered.width(); ++x) {
            const QRgb art = keyed.pixel(index * frameWidth + x, y);
            const QRgb expected = qAlpha(art) == 0 ? FlatWindow::kColour.rgb() : art;
            differences += (picture.pixel(origin.x() + x, origin.y() + y) & RGB_MASK) != (expected & RGB_MASK) ? 1 : 0;
        }
    }
    EXPECT_EQ(differences, 0) << "frame " << index << " at scale " << screenRatio();
}

QPoint devicePoint(QPoint logical)
{
    return (QPointF(logical) * screenRatio()).toPoint();
}

TEST(AtADrawnScale, ButtonFaceAndKeyedCornersLandOnTheirDevicePixels)
{
    const QImage strip = loadBitmapResource(kOkStrip);
    ASSERT_TRUE(isDrawnFor(strip, screenRatio()));
    FlatWindow window;
    auto* button = new SkinnedButton(&window);
    ASSERT_TRUE(button->setSkin(kOkStrip, velunor::palette::kKeyRed));
    button->move(kPlace);

    expectFrameAt(window.picture(), devicePoint(kPlace), strip, 4, int(ButtonState::Normal));
    QTest::mouseMove(button, QPoint(40, 16));
    ASSERT_EQ(button->state(), ButtonState::Hover);
    expectFrameAt(window.picture(), devicePoint(kPlace), strip, 4, int(ButtonState::Hover));
}

TEST(AtADrawnScale, TabHeadersSitOneLogicalFrameApartAndClickWhereDrawn)
{
    const QImage strip = loadBitmapResource(kTabStrip);
    ASSERT_TRUE(isDrawnFor(strip, screenRatio()));
    FlatWindow window;
    auto* tabs = new SkinnedTabBar(&window);
    ASSERT_TRUE(tabs->setSkin(kTabStrip, velunor::palette::kKeyRed));
    tabs->setGeometry(QRect(kPlace, QSize(412, 30)));
    for (int tab = 0; tab < 4; ++tab)
        tabs->insertItem(tab, QStringLiteral("tab %1").arg(tab));
    for (int tab = 0; tab < 4; ++tab)
        EXPECT_EQ(tabs->tabRect(tab), QRect(tab * 103, 0, 103, 30)) << "tab " << tab;
    window.picture();

    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    ASSERT_EQ(tabs->currentIndex(), 2);
    expectFrameAt(window.picture(), devicePoint(kPlace + QPoint(2 * 103, 0)), strip, kTabStripFrames,
                  tabFrameIndex(2, TabLook::selected));
}

// The face takes the mouse up to its last logical pixel and not one further, at any scale.
TEST(AtAnyScale, ButtonTakesTheMouseExactlyOverItsFace)
{
    FlatWindow window;
    auto* button = new SkinnedButton(&window);
    ASSERT_TRUE(button->setSkin(kOkStrip, velunor::palette::kKeyRed));
    button->move(kPlace);
    EXPECT_EQ(button->size(), kOkFrame);
    window.picture();
    QSignalSpy clicks(button, &SkinnedButton::clicked);

    // Through the window, so that the application finds the widget under the point.
    QWindow* handle = window.windowHandle();
    const QPoint lastPixel = kPlace + QPoint(kOkFrame.width() - 1, kOkFrame.height() - 1);
    QTest::mouseClick(handle, Qt::LeftButton, {}, lastPixel);
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseClick(handle, Qt::LeftButton, {}, lastPixel + QPoint(1, 0));
    QTest::mouseClick(handle, Qt::LeftButton, {}, lastPixel + QPoint(0, 1));
    EXPECT_EQ(clicks.count(), 1);
}

// Where the face is resampled (a screen between two drawn sets) it is keyed first: no trace of
// the red key shows at its rounded edges.
TEST(AtAnyScale, NoKeyColourBleedsIntoTheFaceEdges)
{
    FlatWindow window;
    auto* button = new SkinnedButton(&window);
    ASSERT_TRUE(button->setSkin(kOkStrip, velunor::palette::kKeyRed));
    button->move(kPlace);
    const QImage picture = window.picture();
    const QRect face = QRectF(QPointF(kPlace) * screenRatio(), QSizeF(kOkFrame) * screenRatio()).toAlignedRect();
    int reddish = 0;
    for (int y = face.top(); y <= face.bottom(); ++y) {
        for (int x = face.left(); x <= face.right(); ++x) {
            const QColor colour = picture.pixelColor(x, y);
            reddish += colour.red() > colour.green() + 40 && colour.red() > colour.blue() + 40 ? 1 : 0;
        }
    }
    EXPECT_EQ(reddish, 0) << "scale " << screenRatio();
}

}  // namespace
}  // namespace velunor::test
