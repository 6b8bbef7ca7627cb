// Windows and their pictures on a scaled screen: a window takes its picture's size in logical
// pixels, and what the program composes itself (the date, the clock's hands) is composed at the
// resolution of the pictures it starts from.
#include "ScaledScreen.h"

#include "core/clockface/ClockStyle.h"
#include "core/settings/AppSettings.h"
#include "core/settings/ProfileLocation.h"
#include "gui/help/HelpPanel.h"
#include "gui/main/CalibrationPrompt.h"
#include "gui/main/DateImage.h"
#include "gui/settings/SettingsDialog.h"
#include "gui/settings/WelcomeDialog.h"
#include "gui/skin/AnalogClock.h"
#include "gui/skin/SkinnedComboBox.h"
#include "platform/BitmapResources.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace velunor::test {
namespace {

TEST(AtAnyScale, WindowsTakeTheirPicturesLogicalSize)
{
    QTemporaryDir folder;
    setProfilePathOverride(std::filesystem::path(folder.path().toStdString()) / "Setting.ini");
    for (const Language language : {Language::English, Language::Chinese}) {
        CalibrationPrompt prompt;
        prompt.setLanguage(language);
        prompt.show();
        EXPECT_EQ(prompt.size(), QSize(440, 277));

        AppSettings record;
        record.language = language;
        WelcomeDialog welcome(&record);
        EXPECT_EQ(welcome.size(), QSize(440, 277));
        const auto* zone = welcome.findChild<SkinnedComboBox*>(QStringLiteral("zoneCombo"));
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(zone->size(), QSize(212, 34));

        SettingsDialog settings(record);
        EXPECT_EQ(settings.size(), QSize(440, 277));

        HelpPanel help(language, nullptr);
        EXPECT_EQ(help.size(), QSize(593, 630));
    }
    setProfilePathOverride({});
}

// Ten digit cells of 14 logical pixels, composed at the digit strip's resolution: the first cell
// is the strip's "0" pixel for pixel.
TEST(AtAnyScale, TheDateIsComposedAtTheResolutionOfItsDigits)
{
    const QImage digits = loadBitmapResource(Bitmap::DateDigits);
    ASSERT_FALSE(digits.isNull());
    DateImage date;
    ASSERT_TRUE(date.build("0123456789", screenRatio()));
    EXPECT_EQ(date.usedWidth(), 10 * 14);
    EXPECT_EQ(date.image().devicePixelRatio(), digits.devicePixelRatio());
    const QRect firstCell(0, 0, int(14 * digits.devicePixelRatio()), digits.height());
    EXPECT_EQ(date.image().copy(firstCell).convertToFormat(QImage::Format_RGB32),
              digits.copy(firstCell).convertToFormat(QImage::Format_RGB32));
}

// At three o'clock the hour hand lies level to the right, 56 logical pixels long: 50 logical
// pixels out it covers the centre row whole, in device pixels of the dial's resolution.
TEST(AtADrawnScale, ClockHandsAreDrawnAtTheDialsResolution)
{
    const QImage dial = loadBitmapResource(Bitmap::MainClockDial);
    ASSERT_TRUE(isDrawnFor(dial, screenRatio()));
    FlatWindow window;
    auto* clock = new AnalogClock(&window);
    clock->move(8, 8);
    clock->setClockStyle(&kMainClockStyle);
    ASSERT_TRUE(clock->resume());
    CivilDateTime three{};
    three.year = 2026;
    three.month = 12;
    three.day = 14;
    three.hour = 3;
    clock->drawTime(&three);
    clock->present();
    EXPECT_EQ(clock->size(), QSize(228, 228));
    const QImage picture = window.picture();
    const qreal ratio = screenRatio();
    const QPoint handPoint = (QPointF(8 + 114 + 50, 8 + 114) * ratio).toPoint();
    const QPoint beyondTip = (QPointF(8 + 114 + 60, 8 + 114) * ratio).toPoint();
    EXPECT_EQ(picture.pixelColor(handPoint), QColor(208, 208, 208));
    EXPECT_NE(picture.pixelColor(beyondTip), QColor(208, 208, 208));
}

}  // namespace
}  // namespace velunor::test
