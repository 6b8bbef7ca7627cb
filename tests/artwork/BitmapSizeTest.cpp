// Every skin bitmap is compiled into the program and loads by name at the size and frame layout
// the generated table gives it, and so does its drawing for each higher device pixel ratio.
#include "PixelScan.h"
#include "platform/BitmapResources.h"
#include "support/TestBitmaps.h"

#include <QDir>

#include <gtest/gtest.h>

namespace velunor {

namespace {

using test::factsOf;

class BitmapSize : public testing::TestWithParam<BitmapFacts> {};

TEST_P(BitmapSize, LoadsAtItsSize)
{
    const BitmapFacts facts = GetParam();
    const QImage image = loadBitmapResource(facts.bitmap);
    ASSERT_FALSE(image.isNull()) << "missing";
    EXPECT_EQ(image.size(), QSize(facts.width, facts.height));
    EXPECT_EQ(image.width() % facts.frames, 0) << "frames of unequal width";
    EXPECT_EQ(image.format(), QImage::Format_RGB888);
}

// A picture and its twin in the other language name each other and share their layout, so that
// a control keeps its size when the language changes.
TEST_P(BitmapSize, ItsLanguageTwinHasTheSameLayout)
{
    const BitmapFacts facts = GetParam();
    if (!facts.twin)
        return;
    const BitmapFacts* twin = factsOf(*facts.twin);
    ASSERT_NE(twin, nullptr);
    EXPECT_NE(twin->bitmap, facts.bitmap);
    EXPECT_EQ(twin->twin, facts.bitmap);
    EXPECT_EQ(QSize(twin->width, twin->height), QSize(facts.width, facts.height));
    EXPECT_EQ(twin->frames, facts.frames);
}

INSTANTIATE_TEST_SUITE_P(Table, BitmapSize, testing::ValuesIn(kBitmapTable));

class ScaledBitmapSize : public testing::TestWithParam<BitmapFacts> {};

// Each frame of a drawing is a whole number of device pixels, the logical frame times the scale,
// rounded; the controls cut the strips by that width.
TEST_P(ScaledBitmapSize, EveryScaleKeepsTheLayoutInWholeDevicePixels)
{
    const BitmapFacts facts = GetParam();
    const int frameWidth = facts.width / facts.frames;
    for (const qreal scale : test::kArtScales) {
        const QImage image = loadBitmapResource(facts.bitmap, scale);
        const std::string where = "at " + std::to_string(scale);
        ASSERT_FALSE(image.isNull()) << where;
        EXPECT_EQ(image.devicePixelRatio(), scale) << where;
        EXPECT_EQ(image.width(), facts.frames * qRound(frameWidth * scale)) << where;
        EXPECT_EQ(image.height(), qRound(facts.height * scale)) << where;
    }
}

// All but the application icon, which is drawn once (see DrawingChoice).
INSTANTIATE_TEST_SUITE_P(Table, ScaledBitmapSize, testing::ValuesIn(test::bitmapsWhere([](const BitmapFacts& facts) {
                             return facts.bitmap != Bitmap::AppIcon;
                         })));

// The build's list of pictures and the generator's table agree: nothing is compiled in unnamed.
TEST(BitmapResources, EveryCompiledBitmapIsInTheTable)
{
    const QStringList files = QDir(QStringLiteral(":/bitmaps")).entryList({QStringLiteral("*.png")});
    int oneX = 0;
    for (const QString& file : files) {
        if (file.contains(QLatin1Char('@')))
            continue;
        ++oneX;
        bool isNumber = false;
        const int id = file.chopped(4).toInt(&isNumber);
        ASSERT_TRUE(isNumber) << file.toStdString();
        EXPECT_NE(factsOf(static_cast<Bitmap>(id)), nullptr) << file.toStdString() << " has no name";
    }
    EXPECT_EQ(oneX, int(kBitmapTable.size()));
}

TEST(BitmapResources, UnknownBitmapLoadsNothing)
{
    EXPECT_TRUE(loadBitmapResource(kUnknownBitmap).isNull());
}

TEST(BitmapResources, ApplicationIconIsASquareWithTransparency)
{
    const QImage icon(QStringLiteral(":/bitmaps/%1.png").arg(static_cast<int>(Bitmap::AppIcon)));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.width(), icon.height());
    EXPECT_TRUE(icon.hasAlphaChannel());
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(icon.width() / 2, icon.height() / 2)), 255);
}

}  // namespace
}  // namespace velunor
