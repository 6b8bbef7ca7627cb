/*
 * Sets TZ to one zone after another and checks the standard offset and the Windows zone name that
 * SystemZone reports. TZ belongs to the whole process, so the test puts the old value back at the
 * end.
 */
#include "platform/SystemZone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

using namespace velunor;

TEST(SystemZone, StandardBiasAndWindowsNameFollowTz)
{
    struct Case {
        const char* tz;
        long bias;
        const char* name;
    };
    // Summer and winter alike give the standard bias; UTC has a Windows id of its own.
    const Case cases[] = {
        {"Asia/Shanghai", -480, "China Standard Time"},
        {"America/New_York", 300, "Eastern Standard Time"},
        {"Asia/Kolkata", -330, "India Standard Time"},
        {"Asia/Kathmandu", -345, "Nepal Standard Time"},
        {"Europe/Berlin", -60, "W. Europe Standard Time"},
        {"UTC", 0, "UTC"},
    };
    const char* saved = std::getenv("TZ");
    // Copied, because the pointer from getenv may become invalid once setenv changes the variable.
    const std::string savedTz = saved ? saved : "";
    for (const Case& c : cases) {
        setenv("TZ", c.tz, 1);
        tzset();
        const StandardTime standard = SystemZone().standardTime();
        // The table holds the bias, the minutes to add to local time to get UTC; the offset has
        // the opposite sign. Shanghai's -480 becomes +480.
        EXPECT_EQ(standard.offsetMinutes, -c.bias) << c.tz;
        EXPECT_EQ(standard.zoneKey, c.name) << c.tz;
    }
    if (saved)
        setenv("TZ", savedTz.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
