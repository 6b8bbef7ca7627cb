// The icons the desktop's icon theme gets are the application icon the program shows: one
// drawing, written at each size and as SVG by the skin generator.
#include "platform/BitmapResources.h"
#include "platform/IconResource.h"

#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

const QString kThemeRoot = QStringLiteral(VELUNOR_HICOLOR_DIR);

QImage ThemePng(int side)
{
    return QImage(kThemeRoot + QStringLiteral("/%1x%1/apps/io.velunor.Velunor.png").arg(side))
        .convertToFormat(QImage::Format_ARGB32);
}

// The largest difference of one channel, over all pixels, and the mean over all channels.
struct Difference {
    int largest = 0;
    double mean = 0;
};

Difference Compare(const QImage& a, const QImage& b)
{
    Difference difference;
    long long sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)}) {
                difference.largest = std::max(difference.largest, std::abs(d));
                sum += std::abs(d);
            }
        }
    }
    difference.mean = double(sum) / (4.0 * a.width() * a.height());
    return difference;
}

class ThemeIcon : public testing::TestWithParam<int> {};

TEST_P(ThemeIcon, IsATransparentSquareTileOfItsSize)
{
    const int side = GetParam();
    const QImage icon = ThemePng(side);
    ASSERT_FALSE(icon.isNull()) << side << " px icon missing under " << kThemeRoot.toStdString();
    EXPECT_EQ(icon.size(), QSize(side, side));
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << "the corner outside the rounded tile is transparent";
    EXPECT_EQ(qAlpha(icon.pixel(side / 2, side / 2)), 255) << "the clock face is opaque";
}

INSTANTIATE_TEST_SUITE_P(Sizes, ThemeIcon, testing::Values(16, 22, 24, 32, 48, 64, 128, 256));

TEST(ThemeIcon, LargestIsTheIconTheProgramShows)
{
    const QImage program = velunor::loadIconResource(velunor::Bitmap::AppIcon).convertToFormat(QImage::Format_ARGB32);
    const QImage theme = ThemePng(256);
    ASSERT_EQ(program.size(), theme.size());
    EXPECT_EQ(Compare(program, theme).largest, 0);
}

TEST(ThemeIcon, ScalableIconRendersLikeTheLargestPng)
{
    QSvgRenderer svg(kThemeRoot + QStringLiteral("/scalable/apps/io.velunor.Velunor.svg"));
    ASSERT_TRUE(svg.isValid());
    QImage rendered(256, 256, QImage::Format_ARGB32);
    rendered.fill(Qt::transparent);
    QPainter painter(&rendered);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    // Two renderers of the same shapes: edges may differ a little, the picture may not.
    const Difference difference = Compare(rendered, ThemePng(256));
    EXPECT_LT(difference.mean, 0.5);
    EXPECT_LT(difference.largest, 64);
}

}  // namespace
