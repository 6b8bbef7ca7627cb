#include "core/settings/NtpServerInfo.h"

namespace velunor {
namespace {

// Public NTP servers and pools near each zone; zoneNumber is the region's UTC offset + 12.
const NtpServerInfo kDefaultServers[kDefaultServerCount] = {
    {20, "asia.pool.ntp.org"},           // 0  UTC+8
    {2, "0.us.pool.ntp.org"},            // 1  UTC-10
    {1, "oceania.pool.ntp.org"},         // 2  UTC-11
    {14, "africa.pool.ntp.org"},         // 3  UTC+2
    {17, "in.pool.ntp.org"},             // 4  UTC+5
    {5, "time-a-b.nist.gov"},            // 5  UTC-7
    {4, "pool.ntp.org"},                 // 6  UTC-8, also the fallback server
    {6, "time.nist.gov"},                // 7  UTC-6, also the last-resort server
    {9, "south-america.pool.ntp.org"},   // 8  UTC-3
    {12, "uk.pool.ntp.org"},             // 9  UTC+0
    {13, "europe.pool.ntp.org"},         // 10 UTC+1
    {15, "ru.pool.ntp.org"},             // 11 UTC+3
    {20, "cn.pool.ntp.org"},             // 12 UTC+8
    {21, "ntp.nict.jp"},                 // 13 UTC+9
    {22, "au.pool.ntp.org"},             // 14 UTC+10
    {14, "za.pool.ntp.org"},             // 15 UTC+2
    {11, "0.pool.ntp.org"},              // 16 UTC-1
    {10, "1.pool.ntp.org"},              // 17 UTC-2
    {12, "ntp1.npl.co.uk"},              // 18 UTC+0
    {9, "a.st1.ntp.br"},                 // 19 UTC-3
    {8, "north-america.pool.ntp.org"},   // 20 UTC-4
    {7, "time-a-g.nist.gov"},            // 21 UTC-5
    {6, "us.pool.ntp.org"},              // 22 UTC-6
    {5, "time-b-b.nist.gov"},            // 23 UTC-7
    {20, "stdtime.gov.hk"},              // 24 UTC+8
    {19, "th.pool.ntp.org"},             // 25 UTC+7
    {18, "kz.pool.ntp.org"},             // 26 UTC+6
    {17, "pk.pool.ntp.org"},             // 27 UTC+5
    {16, "ae.pool.ntp.org"},             // 28 UTC+4
    {15, "tr.pool.ntp.org"},             // 29 UTC+3
};

}  // namespace

std::span<const NtpServerInfo> defaultServerTable() { return kDefaultServers; }

const char* fallbackServer() { return kDefaultServers[6].server.c_str(); }

const char* lastResortServer() { return kDefaultServers[7].server.c_str(); }

}  // namespace velunor
