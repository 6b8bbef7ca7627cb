#include "core/settings/AppSettings.h"

#include "core/settings/ProfileFile.h"
#include "core/settings/ProfileLocation.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <string_view>

namespace velunor {
namespace {

constexpr const char* kNoServer = "No Server";

// "1" is set, any other text clear, an empty value gives emptyValue. The profile reader has
// already trimmed the value at both ends.
bool readFlag(std::string_view text, bool emptyValue)
{
    return text.empty() ? emptyValue : text == "1";
}

// As scanf "%d" reads: blanks skipped, optional sign, digits; the rest ignored. Values beyond
// the 32-bit range stop at its ends.
std::optional<int> scanDecimal(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
        return std::nullopt;
    long long magnitude = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        magnitude = std::min<long long>(magnitude * 10 + (text[i] - '0'), 1LL + INT_MAX);
    const long long value = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// The server list is read whole, whatever its length: every save writes it back, so a list cut
// on reading would replace the full one.
std::string readServers(const ProfileFile& profile)
{
    std::string text = profile.get(kProfileSection, "strServers").value_or(kNoServer);
    return text == kNoServer ? std::string() : text;
}

const char* flagText(bool flag) { return flag ? "1" : "0"; }

}  // namespace

AppSettings readSettings(const ProfileFile& profile)
{
    AppSettings settings;
    const auto read = [&](const char* key, const char* defaultValue) {
        return profile.get(kProfileSection, key).value_or(defaultValue);
    };

    settings.serverIndex = scanDecimal(read("nSelNTPServerIndex", "-1")).value_or(-1);
    settings.showWelcome = readFlag(read("bWelcomeScreen", "1"), true);
    settings.dst = readFlag(read("bDST", "0"), false);
    settings.language = readFlag(read("nSelLanguageIndex", "0"), false) ? Language::Chinese : Language::English;
    const std::optional<int> zoneRow = scanDecimal(read("nSelTimeZoneIndex", ""));
    settings.zoneRow = zoneRow.value_or(-1);
    settings.zoneUnset = !zoneRow;
    settings.defaultServers = readFlag(read("bDefualtServers", "1"), true);

    std::string servers = readServers(profile);
    if (servers.empty() || settings.defaultServers) {
        settings.defaultServers = true;
        settings.userServers.reset();
    } else {
        settings.userServers = std::move(servers);
    }
    return settings;
}

void writeSettings(ProfileFile& profile, const AppSettings& settings, bool resetServerIndex)
{
    const auto write = [&](const char* key, const std::string& value) { profile.set(kProfileSection, key, value); };

    write("bWelcomeScreen", flagText(settings.showWelcome));
    write("bDST", flagText(settings.dst));
    write("bDefualtServers", flagText(settings.defaultServers));
    write("nSelLanguageIndex", std::to_string(static_cast<int>(settings.language)));
    write("nSelTimeZoneIndex", std::to_string(settings.zoneRow));
    write("nSelNTPServerIndex", resetServerIndex ? "-1" : std::to_string(settings.serverIndex));
    // A record on the default table leaves an older user list in the file; the flag makes it unused.
    if (settings.userServers)
        write("strServers", *settings.userServers);
}

}  // namespace velunor
