/*
 * Reads the system's time zone through Qt and translates its IANA name to a Windows zone id
 * through ICU.
 */
#include "platform/SystemZone.h"

#include <QTimeZone>
#include <unicode/ucal.h>
#include <unicode/unistr.h>

#include <cstdlib>
#include <ctime>

namespace velunor {

std::string windowsZoneIdFromIana(const std::string& ianaId)
{
    const icu::UnicodeString id = icu::UnicodeString::fromUTF8(ianaId);
    UChar windowsId[128];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucal_getWindowsTimeZoneID(id.getBuffer(), id.length(), windowsId,
                                                     static_cast<int32_t>(std::size(windowsId)), &status);
    // ICU reports a zone without a Windows counterpart as length 0 and no error, so both are
    // tested; either gives an empty string.
    if (U_FAILURE(status) || length <= 0)
        return {};
    std::string result;
    icu::UnicodeString(windowsId, length).toUTF8String(result);
    return result;
}

StandardTime SystemZone::standardTime() const
{
    tzset();
    const QTimeZone zone = QTimeZone::systemTimeZone();
    StandardTime standard;
    // Qt gives seconds without daylight saving: 3600 becomes 60, and zones west of Greenwich come
    // out negative.
    standard.offsetMinutes = zone.standardTimeOffset(QDateTime::currentDateTimeUtc()) / 60;
    standard.zoneKey = windowsZoneIdFromIana(zone.id().toStdString());
    return standard;
}

const ISystemZone& defaultSystemZone()
{
    static const SystemZone zone;
    return zone;
}

}  // namespace velunor
