#pragma once
// The PC's time zone: only the standard bias and the standard name are used.
#include <string>

namespace velunor {

struct TimeZoneInformation {
    // Minutes to add to local standard time to get UTC (UTC+8 gives -480).
    long bias = 0;
    // Windows-style zone id, e.g. "China Standard Time"; empty when unknown.
    std::string standardName;
};

class ISystemZone {
public:
    virtual ~ISystemZone() = default;
    virtual TimeZoneInformation getTimeZoneInformation() const = 0;
};

// The system zone from tzdata (TZ or /etc/localtime), its name mapped to the Windows id by ICU.
class SystemZone final : public ISystemZone {
public:
    TimeZoneInformation getTimeZoneInformation() const override;
};

const ISystemZone& defaultSystemZone();

// The Windows id of an IANA zone id ("Asia/Shanghai" gives "China Standard Time"); empty if none.
std::string windowsZoneIdFromIana(const std::string& ianaId);

}  // namespace velunor
