// What the readout repaints for a new time: each second the digits that changed, and the date and
// weekday only when the day shown changes (at midnight, or for a zone where another day has begun).
#include "gui/main/TimeReadout.h"
#include "support/PaintedRegion.h"

#include <QCoreApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

using namespace velunor;

namespace {

// The readout's places in its own coordinates.
const QRect kDateArea(4, 69, 300, 36);
const QRect kTimeArea(4, 104, 300, 62);
const QRect kWeekdayArea(4, 162, 300, 30);

DisplayedTime shown(int day, int hour, int minute, int second)
{
    CivilDateTime time;
    time.year = 2026;
    time.month = 12;
    time.day = uint16_t(day);
    time.dayOfWeek = uint16_t(day % 7);
    time.hour = uint16_t(hour);
    time.minute = uint16_t(minute);
    time.second = uint16_t(second);
    return {time, time, true, false, std::nullopt};
}

struct Step {
    const char* what;
    DisplayedTime time;
    const char* date;
    bool newDay;
};

TEST(TimeReadoutTest, ASecondRepaintsItsDigitsAndANewDayTheDateAndWeekday)
{
    QWidget window;
    window.resize(650, 630);
    auto* readout = new TimeReadout(&window);
    window.show();
    readout->display(shown(17, 23, 59, 58));
    QCoreApplication::processEvents();

    const Step steps[] = {{"a second", shown(17, 23, 59, 59), "2026-12-17", false},
                          {"midnight", shown(18, 0, 0, 0), "2026-12-18", true},
                          {"a second after midnight", shown(18, 0, 0, 1), "2026-12-18", false},
                          {"a zone where it is still yesterday", shown(17, 0, 0, 1), "2026-12-17", true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const QImage before = readout->grab().toImage();
        QRegion repainted;
        {
            test::PaintedRegion painted(*readout);
            readout->display(step.time);
            QCoreApplication::processEvents();
            repainted = painted.region;
        }
        EXPECT_EQ(readout->dateText(), step.date);
        EXPECT_EQ(repainted.intersects(kDateArea), step.newDay);
        EXPECT_EQ(repainted.intersects(kWeekdayArea), step.newDay);
        const QImage after = readout->grab().toImage();
        EXPECT_EQ(before.copy(kDateArea) != after.copy(kDateArea), step.newDay);
        // Every changed pixel was repainted; a mere second repaints one digit's place.
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (before.pixel(x, y) != after.pixel(x, y))
                    ASSERT_TRUE(repainted.contains(QPoint(x, y))) << x << "," << y;
        if (!step.newDay && step.time.time->second % 10 != 0)
            EXPECT_LT(repainted.boundingRect().width(), kTimeArea.width() / 4);
    }
}

}  // namespace
