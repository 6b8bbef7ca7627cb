// Zone detection through the real system zone: TZ names a tzdata zone, the platform layer maps
// it to the system's standard-time name and bias.
#include "core/settings/NtpServerList.h"
#include "core/zones/TimeZoneTable.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace velunor::test {
namespace {

// Checks that the system zone the C library takes from TZ leads to the expected table row and zone
// number. A guard sets TZ for the length of one case and puts the old value back afterwards, and
// the test body then reads the standard time and runs the detection functions on it. TZ belongs to
// the whole process, so the guard has to be in place before the first query and outlive the last
// one.
class ScopedTz {
public:
    explicit ScopedTz(const char* zone)
    {
        // The old value is copied before setenv, which may overwrite or free the text getenv
        // points to. tzset then makes the C library take up the new zone.
        if (const char* old = std::getenv("TZ"))
            old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTz()
    {
        // An empty optional means TZ was not set at all, which differs from set but empty, so it
        // is unset again.
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> old_;
};

struct RealZoneCase {
    const char* tz;
    // Minutes to add to local standard time to reach UTC, so east is negative: Asia/Shanghai has
    // -480 and the test expects an offset of +480.
    long bias;
    const char* standardName;
    int row;
    // In these cases it is 12 plus the whole hours of the offset: 480 minutes gives 20, -300 gives
    // 7, and 330 and 345 both give 17.
    int zoneNumber;
};

class RealSystemZone : public ::testing::TestWithParam<RealZoneCase> {};

TEST_P(RealSystemZone, IsDetected)
{
    const RealZoneCase& c = GetParam();
    const ScopedTz tz(c.tz);
    const StandardTime standard = defaultSystemZone().standardTime();
    EXPECT_EQ(standard.offsetMinutes, -c.bias);
    EXPECT_EQ(standard.zoneKey, c.standardName);

    // No case expects row -1, so a match that leaves the selection untouched fails below.
    int selection = -1;
    matchSystemTimeZone(selection);
    EXPECT_EQ(selection, c.row);
    EXPECT_EQ(validOrDetectedZoneRow(-1, true), c.row);
    EXPECT_EQ(localZoneNumber(), c.zoneNumber);
    // A failed EXPECT does not end the test, so the row is checked before it indexes the table.
    // The temporary string lives until printf returns.
    std::printf("TZ=%-18s offset %5d  key \"%s\"  row %d \"%s\"  zone number %d\n", c.tz, standard.offsetMinutes,
                standard.zoneKey.c_str(), selection,
                isValidZoneRow(selection) ? std::string(timeZoneTable()[selection].displayEnglish).c_str() : "",
                localZoneNumber());
}

// Berlin and Paris share a bias of -60 but expect rows 30 and 29, so the offset alone cannot pick
// the row.
INSTANTIATE_TEST_SUITE_P(
    Zones, RealSystemZone,
    ::testing::Values(RealZoneCase{"Asia/Shanghai", -480, "China Standard Time", 56, 20},
                      RealZoneCase{"Europe/Berlin", -60, "W. Europe Standard Time", 30, 13},
                      RealZoneCase{"Europe/Paris", -60, "Romance Standard Time", 29, 13},
                      RealZoneCase{"America/New_York", 300, "Eastern Standard Time", 12, 7},
                      RealZoneCase{"America/Chicago", 360, "Central Standard Time", 8, 6},
                      RealZoneCase{"America/Denver", 420, "Mountain Standard Time", 5, 5},
                      RealZoneCase{"America/Los_Angeles", 480, "Pacific Standard Time", 4, 4},
                      RealZoneCase{"America/Sao_Paulo", 180, "E. South America Standard Time", 19, 9},
                      RealZoneCase{"Asia/Kolkata", -330, "India Standard Time", 49, 17},
                      RealZoneCase{"Asia/Kathmandu", -345, "Nepal Standard Time", 50, 17},
                      RealZoneCase{"Asia/Tokyo", -540, "Tokyo Standard Time", 62, 21},
                      RealZoneCase{"Asia/Dubai", -240, "Arabian Standard Time", 43, 16},
                      RealZoneCase{"Australia/Sydney", -600, "AUS Eastern Standard Time", 66, 22},
                      RealZoneCase{"Pacific/Auckland", -720, "New Zealand Standard Time", 73, 24},
                      RealZoneCase{"Europe/Moscow", -180, "Russian Standard Time", 38, 15},
                      RealZoneCase{"Europe/London", 0, "GMT Standard Time", 25, 12},
                      RealZoneCase{"Asia/Tehran", -210, "Iran Standard Time", 42, 15},
                      // UTC itself, by any of its names, is the Greenwich Mean Time row.
                      RealZoneCase{"UTC", 0, "UTC", 25, 12}, RealZoneCase{"Etc/UTC", 0, "UTC", 25, 12},
                      RealZoneCase{"Etc/UCT", 0, "UTC", 25, 12}, RealZoneCase{"Etc/Zulu", 0, "UTC", 25, 12},
                      RealZoneCase{"Etc/GMT", 0, "UTC", 25, 12}, RealZoneCase{"GMT", 0, "UTC", 25, 12},
                      RealZoneCase{"Universal", 0, "UTC", 25, 12}, RealZoneCase{"Etc/Greenwich", 0, "UTC", 25, 12},
                      // A zone of offset 0 that is not UTC keeps its own row.
                      RealZoneCase{"Africa/Abidjan", 0, "Greenwich Standard Time", 26, 12},
                      // Zones that moved while their Windows name stayed: the name's row has
                      // another offset, so the offset decides. (Offsets of tzdata 2024a on.)
                      RealZoneCase{"Pacific/Apia", -780, "Samoa Standard Time", 74, 25},
                      RealZoneCase{"Asia/Novosibirsk", -420, "N. Central Asia Standard Time", 55, 19},
                      RealZoneCase{"Asia/Almaty", -300, "Central Asia Standard Time", 47, 17},
                      RealZoneCase{"America/Nuuk", 120, "Greenland Standard Time", 22, 10}),
    [](const ::testing::TestParamInfo<RealZoneCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here, and names must be unique:
        // "Etc/GMT" becomes "Etc_GMT", distinct from "GMT".
        std::string name = info.param.tz;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

}  // namespace
}  // namespace velunor::test
