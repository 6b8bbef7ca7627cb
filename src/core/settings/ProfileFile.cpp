#include "core/settings/ProfileFile.h"

#include "core/settings/AsciiCase.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace velunor {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// "[name]" gives name; anything else is not a section header.
std::optional<std::string_view> sectionName(std::string_view line)
{
    line = trim(line);
    if (line.size() < 2 || line.front() != '[')
        return std::nullopt;
    const size_t close = line.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return trim(line.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> splitKeyLine(std::string_view line)
{
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return KeyLine{trim(line.substr(0, equals)), trim(line.substr(equals + 1))};
}

// Lines [first, last) of the first section of that name; nothing when it is missing.
struct SectionRange {
    size_t first;
    size_t last;
};

std::optional<SectionRange> findSection(const std::vector<std::string>& lines, std::string_view section)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines[i]);
        if (!name || !equalIgnoringAsciiCase(*name, section))
            continue;
        size_t end = i + 1;
        while (end < lines.size() && !sectionName(lines[end]))
            ++end;
        return SectionRange{i + 1, end};
    }
    return std::nullopt;
}

std::optional<size_t> findKey(const std::vector<std::string>& lines, SectionRange range, std::string_view key)
{
    for (size_t i = range.first; i < range.last; ++i) {
        const auto keyLine = splitKeyLine(lines[i]);
        if (keyLine && equalIgnoringAsciiCase(keyLine->key, key))
            return i;
    }
    return std::nullopt;
}

bool writeAll(int fd, const std::string& data)
{
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t written = ::write(fd, data.data() + done, data.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

// The file a save replaces: a link's target, so that writing through a link keeps the link.
std::optional<std::filesystem::path> saveTarget(const std::filesystem::path& path)
{
    std::error_code error;
    if (std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::symlink)
        return path;
    std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
    if (error)
        return std::nullopt;
    return target;
}

// A save's new file is the profile's name with this ending; mkstemp puts six letters or digits
// in place of the X.
constexpr std::string_view kTemporarySuffix = ".XXXXXX";

// Six letters or digits of one kind only ("backup", "BACKUP", "240501") are what a person names a
// copy; mkstemp gives such a name about once in ninety saves, and that leftover is kept.
bool isTemporaryNameOf(std::string_view name, std::string_view profileName)
{
    if (name.size() != profileName.size() + kTemporarySuffix.size() || !name.starts_with(profileName) ||
        name[profileName.size()] != '.')
        return false;
    bool lower = false, upper = false, digit = false;
    for (const char c : name.substr(profileName.size() + 1)) {
        if (c >= 'a' && c <= 'z')
            lower = true;
        else if (c >= 'A' && c <= 'Z')
            upper = true;
        else if (c >= '0' && c <= '9')
            digit = true;
        else
            return false;
    }
    return lower + upper + digit >= 2;
}

// The rename would replace a file whatever its permissions: they are asked first. A file with
// no write permission for anyone was made read-only on purpose and is kept even from root.
bool isReadOnly(const std::filesystem::path& file)
{
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0)
        return false;  // no file yet: whether one can be made is the folder's matter
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return true;
    return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM || errno == EROFS);
}

}  // namespace

std::optional<ProfileFile> ProfileFile::load(const std::filesystem::path& path)
{
    ProfileFile profile;
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return error ? std::nullopt : std::optional<ProfileFile>(profile);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string line;
    while (std::getline(in, line))
        profile.lines_.push_back(line);
    if (in.bad())
        return std::nullopt;
    return profile;
}

std::optional<std::string> ProfileFile::get(std::string_view section, std::string_view key) const
{
    const auto range = findSection(lines_, section);
    if (!range)
        return std::nullopt;
    const auto index = findKey(lines_, *range, key);
    if (!index)
        return std::nullopt;
    return std::string(splitKeyLine(lines_[*index])->value);
}

void ProfileFile::set(std::string_view section, std::string_view key, std::string_view value)
{
    value = value.substr(0, value.find_first_of("\r\n"));
    std::string line = std::string(key) + "=" + std::string(value);

    const auto range = findSection(lines_, section);
    if (!range) {
        lines_.push_back("[" + std::string(section) + "]");
        lines_.push_back(std::move(line));
        return;
    }
    if (const auto index = findKey(lines_, *range, key)) {
        // A file with CRLF line ends keeps them on the replaced line.
        if (!lines_[*index].empty() && lines_[*index].back() == '\r')
            line += '\r';
        lines_[*index] = std::move(line);
        return;
    }
    // After the section's last non-blank line, so blank lines before the next section stay there.
    size_t insertAt = range->last;
    while (insertAt > range->first && trim(lines_[insertAt - 1]).empty())
        --insertAt;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(line));
}

SaveResult ProfileFile::save(const std::filesystem::path& path) const
{
    std::error_code error;
    const std::optional<std::filesystem::path> resolved = saveTarget(path);
    if (!resolved)
        return SaveError::WriteFailed;
    const std::filesystem::path& target = *resolved;
    if (target.empty())
        return SaveError::NoLocation;
    if (isReadOnly(target))
        return SaveError::ReadOnly;
    if (target.has_parent_path()) {
        std::filesystem::create_directories(target.parent_path(), error);
        if (error)
            return SaveError::WriteFailed;
    }

    std::string data;
    for (const auto& line : lines_)
        data += line + '\n';

    std::string temporary = target.string() + std::string(kTemporarySuffix);
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return errno == EROFS ? SaveError::ReadOnly : SaveError::WriteFailed;
    struct stat old {};
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    const bool written = ::fchmod(fd, mode) == 0 && writeAll(fd, data) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return SaveError::WriteFailed;
    }
    return SaveError::None;
}

int ProfileFile::removeStaleTemporaries(const std::filesystem::path& path)
{
    const std::optional<std::filesystem::path> target = saveTarget(path);
    if (!target || !target->has_filename())
        return 0;
    const std::string profileName = target->filename().string();
    const std::filesystem::path folder = target->has_parent_path() ? target->parent_path() : ".";
    const auto staleBefore = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1);

    int removed = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::filesystem::directory_entry& entry = *it;
        std::error_code ignored;
        if (!isTemporaryNameOf(entry.path().filename().string(), profileName) ||
            entry.symlink_status(ignored).type() != std::filesystem::file_type::regular)
            continue;
        const auto written = entry.last_write_time(ignored);
        if (ignored || written >= staleBefore)
            continue;
        if (std::filesystem::remove(entry.path(), ignored))
            ++removed;
    }
    return removed;
}

}  // namespace velunor
