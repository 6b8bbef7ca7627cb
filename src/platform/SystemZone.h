#pragma once
// The PC's time zone: only its standard time's offset and the zone's key are used.
#include <string>

namespace velunor {

struct StandardTime {
    // Minutes that standard time is ahead of UTC (UTC+8 gives 480).
    int offsetMinutes = 0;
    // The zone's key in the zone table (its Windows-style id, e.g. "China Standard Time"); empty
    // when unknown.
    std::string zoneKey;
};

class ISystemZone {
public:
    virtual ~ISystemZone() = default;
    virtual StandardTime standardTime() const = 0;
};

// The system zone from tzdata (TZ or /etc/localtime), its name mapped to the Windows id by ICU.
class SystemZone final : public ISystemZone {
public:
    StandardTime standardTime() const override;
};

const ISystemZone& defaultSystemZone();

// The Windows id of an IANA zone id ("Asia/Shanghai" gives "China Standard Time"); empty if none.
std::string windowsZoneIdFromIana(const std::string& ianaId);

}  // namespace velunor
