#include "core/settings/ProfileFile.h"

#include "core/settings/AsciiCase.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>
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

std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = asciiLower(c);
    return lower;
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

// The key of a "key=value" line; nothing for a line without "=".
std::optional<std::string_view> keyOf(std::string_view line)
{
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return trim(line.substr(0, equals));
}

std::string_view valueOf(std::string_view line) { return trim(line.substr(line.find('=') + 1)); }

bool writeAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Reads to the end, or fails past the largest profile; true when it read all there was.
bool readAll(int fd, std::string& text, size_t expected)
{
    text.resize(std::min(expected, ProfileFile::kLargestProfile) + 1);
    size_t done = 0;
    for (;;) {
        if (done == text.size()) {
            if (text.size() > ProfileFile::kLargestProfile)
                return false;
            text.resize(std::min(text.size() * 2, ProfileFile::kLargestProfile + 1));
        }
        const ssize_t got = ::read(fd, text.data() + done, text.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    text.resize(done);
    return true;
}

// A path that names nothing: itself missing, or a folder on the way a plain file.
bool namesNothing(int error) { return error == ENOENT || error == ENOTDIR; }

// The file a save replaces: where a link points, through any further links and also when no
// file is there yet, so that writing through a link keeps the link.
std::optional<std::filesystem::path> saveTarget(const std::filesystem::path& path)
{
    constexpr int kMostLinks = 40;  // as the system follows before it gives up on a loop
    std::filesystem::path target = path;
    std::error_code error;
    for (int links = 0; std::filesystem::is_symlink(std::filesystem::symlink_status(target, error)); ++links) {
        const std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error || links == kMostLinks)
            return std::nullopt;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target.lexically_normal();
}

// A save's new file is the profile's name, a dot and six letters or digits.
constexpr size_t kTemporaryLetters = 6;

// Letters and digits of one kind only ("backup", "BACKUP", "240501") are what a person names a
// copy; save never gives such a name, so whatever it leaves behind is recognised as its own.
bool isMixedName(std::string_view letters)
{
    bool lower = false, upper = false, digit = false;
    for (const char c : letters) {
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

bool isTemporaryNameOf(std::string_view name, std::string_view profileName)
{
    return name.size() == profileName.size() + 1 + kTemporaryLetters && name.starts_with(profileName) &&
           name[profileName.size()] == '.' && isMixedName(name.substr(profileName.size() + 1));
}

// Makes the new file beside target under a name no other file has. Made with mode 0666, so
// that the user's umask (or the folder's default ACL) decides a first profile's mode, as for
// any file the user's programs make.
int createTemporaryBeside(const std::filesystem::path& target, std::string& name)
{
    static constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device entropy;
    std::uniform_int_distribution<size_t> pick(0, kAlphabet.size() - 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string letters(kTemporaryLetters, ' ');
        do {
            for (char& c : letters)
                c = kAlphabet[pick(entropy)];
        } while (!isMixedName(letters));
        name = target.string() + "." + letters;
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The rename would replace a file whatever its permissions: they are asked first. A file with
// no write permission for anyone was made read-only on purpose and is kept even from root.
bool isReadOnly(const std::filesystem::path& file, const struct stat& status)
{
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return true;
    return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM || errno == EROFS);
}

// The new file takes the old one's owner and group where this process may give them, then its
// mode, which a change of owner may have cut.
bool takeOwnerAndMode(int fd, const struct stat& old)
{
    // Root may give any owner; anyone else may keep the group where they belong to it, and
    // otherwise the file is theirs, as any file they write.
    static_cast<void>(::fchown(fd, old.st_uid, old.st_gid) == 0 || ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0);
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

}  // namespace

std::optional<ProfileFile> ProfileFile::load(const std::filesystem::path& path, SaveError* whyNot)
{
    const auto fail = [&](SaveError reason) {
        if (whyNot)
            *whyNot = reason;
        return std::nullopt;
    };
    if (whyNot)
        *whyNot = SaveError::None;
    // Asked before any open: opening a pipe or a device may wait, or do something of its own.
    struct stat link {};
    struct stat status {};
    if (::lstat(path.c_str(), &link) != 0 || ::stat(path.c_str(), &status) != 0)
        return namesNothing(errno) ? std::optional<ProfileFile>(ProfileFile{}) : fail(SaveError::Unreadable);
    if (!S_ISREG(status.st_mode))
        return fail(SaveError::NotRegularFile);
    if (static_cast<size_t>(status.st_size) > kLargestProfile)
        return fail(SaveError::Unreadable);

    // Should something else stand there by now, this open neither waits nor follows a link that
    // was not there, and what it opened is asked again.
    const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (S_ISLNK(link.st_mode) ? 0 : O_NOFOLLOW);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0)
        return fail(SaveError::Unreadable);
    ProfileFile profile;
    struct stat opened {};
    const bool regular = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
    const bool read = regular && readAll(fd, profile.text_, static_cast<size_t>(opened.st_size));
    ::close(fd);
    if (!regular)
        return fail(SaveError::NotRegularFile);
    if (!read)
        return fail(SaveError::Unreadable);
    if (!profile.text_.empty() && profile.text_.back() != '\n')
        profile.text_ += '\n';
    profile.stamp_ = stampOf(opened);
    profile.index();
    return profile;
}

// One pass over the text: the first section of each name, and in it the first line of each key.
// Blank lines are passed over at once: they neither begin a section nor hold a key.
void ProfileFile::index()
{
    Section* current = nullptr;
    for (size_t at = 0;;) {
        while (at < text_.size() && isBlank(text_[at]))
            ++at;
        if (at == text_.size())
            break;
        const size_t begin = text_.rfind('\n', at) + 1;  // 0 on the first line
        const size_t end = text_.find('\n', at);
        const std::string_view line(text_.data() + begin, end - begin);
        const size_t next = end + 1;
        at = next;
        if (const auto name = sectionName(line)) {
            current = nullptr;
            if (sectionIndex_.try_emplace(lowerCase(*name), sections_.size()).second) {
                current = &sections_.emplace_back();
                current->insertAt = next;
            }
        } else if (current) {
            if (const auto key = keyOf(line))
                current->keys.try_emplace(lowerCase(*key), KeyLine{begin, end, std::nullopt});
            current->insertAt = next;
        }
    }
}

ProfileFile::FileStamp ProfileFile::stampOf(const struct stat& status)
{
    return {status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}

std::optional<size_t> ProfileFile::sectionAt(std::string_view name) const
{
    const auto found = sectionIndex_.find(lowerCase(name));
    return found == sectionIndex_.end() ? std::nullopt : std::optional<size_t>(found->second);
}

std::string_view ProfileFile::lineOf(const Section& section, const KeyLine& key) const
{
    if (key.added)
        return section.added[*key.added];
    if (const auto replaced = replaced_.find(key.begin); replaced != replaced_.end())
        return replaced->second.second;
    return std::string_view(text_).substr(key.begin, key.end - key.begin);
}

std::optional<std::string> ProfileFile::get(std::string_view section, std::string_view key) const
{
    const std::optional<size_t> at = sectionAt(section);
    if (!at)
        return std::nullopt;
    const Section& found = sections_[*at];
    const auto line = found.keys.find(lowerCase(key));
    if (line == found.keys.end())
        return std::nullopt;
    return std::string(valueOf(lineOf(found, line->second)));
}

void ProfileFile::set(std::string_view section, std::string_view key, std::string_view value)
{
    value = value.substr(0, std::min(value.find('\r'), value.find('\n')));
    std::string line;
    line.reserve(key.size() + 1 + value.size() + 1);
    line.append(key).append(1, '=').append(value);

    std::optional<size_t> at = sectionAt(section);
    if (!at) {
        at = sections_.size();
        sectionIndex_.emplace(lowerCase(section), *at);
        sections_.emplace_back().header = "[" + std::string(section) + "]";
    }
    Section* found = &sections_[*at];
    if (const auto existing = found->keys.find(lowerCase(key)); existing != found->keys.end()) {
        const KeyLine& where = existing->second;
        // A file with CRLF line ends keeps them on the replaced line.
        if (lineOf(*found, where).ends_with('\r'))
            line += '\r';
        if (where.added)
            found->added[*where.added] = std::move(line);
        else
            replaced_[where.begin] = {where.end, std::move(line)};
        return;
    }
    // After the section's last non-blank line, so blank lines before the next section stay there.
    found->keys.try_emplace(lowerCase(*keyOf(line)), KeyLine{0, 0, found->added.size()});
    found->added.push_back(std::move(line));
}

std::string ProfileFile::text() const
{
    std::string out;
    size_t addedSize = 0;
    for (const Section& section : sections_) {
        addedSize += section.header.size() + 1;
        for (const std::string& line : section.added)
            addedSize += line.size() + 1;
    }
    for (const auto& [begin, replacement] : replaced_)
        addedSize += replacement.second.size();
    out.reserve(text_.size() + addedSize);

    // The sections read come in file order, and so do their places; a replaced line never
    // begins where a section's keys are added (that is after a blank line, a header or the end).
    size_t copied = 0;
    auto replacement = replaced_.begin();
    const auto copyUpTo = [&](size_t offset) {
        for (; replacement != replaced_.end() && replacement->first < offset; ++replacement) {
            out.append(text_, copied, replacement->first - copied);
            out += replacement->second.second;
            copied = replacement->second.first;
        }
        out.append(text_, copied, offset - copied);
        copied = offset;
    };
    for (const Section& section : sections_) {
        if (!section.header.empty())
            continue;
        if (!section.added.empty())
            copyUpTo(section.insertAt);
        for (const std::string& line : section.added)
            (out += line) += '\n';
    }
    copyUpTo(text_.size());
    for (const Section& section : sections_) {
        if (section.header.empty())
            continue;
        (out += section.header) += '\n';
        for (const std::string& line : section.added)
            (out += line) += '\n';
    }
    return out;
}

bool ProfileFile::isCurrent(const std::filesystem::path& path) const
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return !stamp_ && namesNothing(errno);
    return stamp_ && *stamp_ == stampOf(status);
}

SaveResult ProfileFile::save(const std::filesystem::path& path)
{
    const std::optional<std::filesystem::path> resolved = saveTarget(path);
    if (!resolved)
        return SaveError::WriteFailed;
    const std::filesystem::path& target = *resolved;
    if (target.empty())
        return SaveError::NoLocation;
    struct stat old {};
    const bool replacing = ::lstat(target.c_str(), &old) == 0;
    if (!replacing && !namesNothing(errno))
        return SaveError::WriteFailed;
    if (replacing && !S_ISREG(old.st_mode))
        return SaveError::NotRegularFile;
    if (replacing && isReadOnly(target, old))
        return SaveError::ReadOnly;
    if (target.has_parent_path()) {
        std::error_code error;
        std::filesystem::create_directories(target.parent_path(), error);
        if (error)
            return SaveError::WriteFailed;
    }

    std::string temporary;
    const int fd = createTemporaryBeside(target, temporary);
    if (fd < 0)
        return errno == EROFS ? SaveError::ReadOnly : SaveError::WriteFailed;
    struct stat written {};
    const bool whole = (!replacing || takeOwnerAndMode(fd, old)) && writeAll(fd, text()) && ::fsync(fd) == 0 &&
                       ::fstat(fd, &written) == 0;
    const bool closed = ::close(fd) == 0;
    if (!whole || !closed || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return SaveError::WriteFailed;
    }
    stamp_ = stampOf(written);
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
