#include "app/AppSettings.h"

#include "app/ProfileFile.h"
#include "app/ProfileLocation.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <string_view>

namespace velunor {
namespace {

// Every value but the server list is read into 259 characters: longer values are cut to 258.
constexpr size_t kValueBufferSize = 259;
// The server list is read in buffers growing by 260 bytes up to 3,900; a longer value is cut.
constexpr size_t kServersBufferStep = 260;
constexpr size_t kServersBufferMax = 3900;
constexpr const char* kNoServer = "No Server";

std::string ReadValue(const ProfileFile& profile, const char* key, const char* defaultValue, size_t bufferSize)
{
    std::string value = profile.Get(kProfileSection, key).value_or(defaultValue);
    if (value.size() > bufferSize - 1)
        value.resize(bufferSize - 1);
    return value;
}

// "1" is set, any other text clear, an empty value gives emptyValue. The profile reader has
// already trimmed the value at both ends.
bool ReadFlag(std::string_view text, bool emptyValue)
{
    return text.empty() ? emptyValue : text == "1";
}

// As scanf "%d" reads: blanks skipped, optional sign, digits; the rest ignored. Values beyond
// the 32-bit range stop at its ends.
std::optional<int> ScanDecimal(std::string_view text)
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

std::string ReadServers(const ProfileFile& profile)
{
    size_t bufferSize = kServersBufferStep;
    std::string text = ReadValue(profile, "strServers", kNoServer, bufferSize);
    while (text.size() == bufferSize - 1 && bufferSize < kServersBufferMax) {
        bufferSize += kServersBufferStep;
        text = ReadValue(profile, "strServers", kNoServer, bufferSize);
    }
    return text == kNoServer ? std::string() : text;
}

const char* FlagText(bool flag) { return flag ? "1" : "0"; }

}  // namespace

void LoadSettings(tAppSettings& settings)
{
    LoadSettings(settings, ProfilePath());
}

bool SaveSettings(const tAppSettings& settings, bool resetServerIndex)
{
    return SaveSettings(settings, resetServerIndex, ProfilePath());
}

void LoadSettings(tAppSettings& settings, const std::filesystem::path& profilePath)
{
    settings = tAppSettings{};
    if (profilePath.empty())
        return;
    const ProfileFile profile = ProfileFile::Load(profilePath).value_or(ProfileFile{});
    const auto read = [&](const char* key, const char* defaultValue) {
        return ReadValue(profile, key, defaultValue, kValueBufferSize);
    };

    settings.nSelNTPServerIndex = ScanDecimal(read("nSelNTPServerIndex", "-1")).value_or(-1);
    settings.bWelcomeScreen = ReadFlag(read("bWelcomeScreen", "1"), true);
    settings.bDST = ReadFlag(read("bDST", "0"), false);
    settings.nSelLanguageIndex = ReadFlag(read("nSelLanguageIndex", "0"), false) ? 1 : 0;
    const std::optional<int> zoneRow = ScanDecimal(read("nSelTimeZoneIndex", ""));
    settings.nSelTimeZoneIndex = zoneRow.value_or(-1);
    settings.bTimeZoneUnset = !zoneRow;
    settings.bDefualtServers = ReadFlag(read("bDefualtServers", "1"), true);

    std::string servers = ReadServers(profile);
    if (servers.empty() || settings.bDefualtServers) {
        settings.bDefualtServers = true;
        settings.strServers.reset();
    } else {
        settings.strServers = std::move(servers);
    }
}

bool SaveSettings(const tAppSettings& settings, bool resetServerIndex, const std::filesystem::path& profilePath)
{
    if (profilePath.empty())
        return false;
    // A profile that exists but cannot be read is left alone rather than replaced.
    std::optional<ProfileFile> profile = ProfileFile::Load(profilePath);
    if (!profile)
        return false;
    const auto write = [&](const char* key, const std::string& value) { profile->Set(kProfileSection, key, value); };

    write("bWelcomeScreen", FlagText(settings.bWelcomeScreen));
    write("bDST", FlagText(settings.bDST));
    write("bDefualtServers", FlagText(settings.bDefualtServers));
    write("nSelLanguageIndex", std::to_string(settings.nSelLanguageIndex));
    write("nSelTimeZoneIndex", std::to_string(settings.nSelTimeZoneIndex));
    write("nSelNTPServerIndex", resetServerIndex ? "-1" : std::to_string(settings.nSelNTPServerIndex));
    // A record on the default table leaves an older user list in the file; the flag makes it unused.
    if (settings.strServers)
        write("strServers", *settings.strServers);
    return profile->Save(profilePath);
}

}  // namespace velunor
