#pragma once
// One NTP server, and the built-in servers.
#include <cstdint>
#include <span>
#include <string>

namespace velunor {

struct NtpServerInfo {
    // The region's UTC offset in whole hours plus 12 (UTC+8 is 20); 0 for the user's servers.
    int32_t zoneNumber = 0;
    std::string server;  // host name or address (see ServerNameRule)
    // Asked with Network Time Security only (see ServerEntryText for how the profile marks it).
    bool nts = false;
};

inline constexpr int kDefaultServerCount = 30;

// The 30 rows of the default server table, in row order.
std::span<const NtpServerInfo> defaultServerTable();
// Used when no list entry can be chosen (the host of row 6).
const char* fallbackServer();
// Used when an update starts without any current server (the host of row 7).
const char* lastResortServer();

}  // namespace velunor
