#pragma once
// An INI profile read and written with private-profile semantics: sections and keys match
// without regard to case, a write replaces one key's value in place or adds it, and every other
// line of the file stays as it was.
// The file is read in one pass and kept as read; an index of the sections and their keys answers
// lookups, and the lines a write replaces or adds are kept beside the text, so that neither a
// lookup nor a save goes over the whole file again.
#include "core/settings/SaveResult.h"

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velunor {

class ProfileFile {
public:
    // The largest file read as a profile: a few keys take a few hundred bytes, and a file past
    // this size would hold the start up and take its size in memory.
    static constexpr size_t kLargestProfile = size_t(64) << 20;

    // Reads the file; a missing file (or a link to none) gives an empty profile. What is not a
    // regular file (a folder, a pipe, a socket, a device) is never opened in a way that could
    // wait, and gives nothing, as does a file that cannot be read or is larger than
    // kLargestProfile, so that a save never replaces what it could not read. whyNot, when given,
    // learns why: NotRegularFile or Unreadable.
    static std::optional<ProfileFile> load(const std::filesystem::path& path, SaveError* whyNot = nullptr);

    // The value of the key, blanks around it removed; nothing when the section or key is missing.
    std::optional<std::string> get(std::string_view section, std::string_view key) const;
    // Replaces the key's value, or adds the key at the end of its section, or the section at the
    // end. A value is kept to its first line, so it can never add lines of its own.
    void set(std::string_view section, std::string_view key, std::string_view value);

    // Writes a new file beside the old one and renames it over it, so the old file is either
    // kept whole or replaced whole. Creates the folder if needed. A file the user may not write
    // (made read-only, or another user's) is never replaced: that fails with ReadOnly; nor is
    // anything but a regular file: NotRegularFile. The new file takes the old one's mode and,
    // where the process may give them, its owner and group; a first file gets the mode the
    // user's umask leaves of 0666.
    SaveResult save(const std::filesystem::path& path);

    // Whether the file at path is still the one this profile was read from or last saved as
    // (or, for a profile read from no file, whether there is still none), so that a caller
    // holding the profile need not read it again before a save.
    bool isCurrent(const std::filesystem::path& path) const;

    // Removes what saves cut short (a kill, a crash) left beside the profile: regular files named
    // as save names its new file ("Setting.ini." and six letters or digits, of more than one
    // kind, so that a copy named "Setting.ini.backup" stays) and last written more than a minute
    // ago, so that a save running now keeps its file. Nothing else is touched. Gives the number
    // of files removed.
    static int removeStaleTemporaries(const std::filesystem::path& path);

    // The file as a save writes it.
    std::string text() const;

private:
    // Which file on disk the profile was read from or written to, as it was then.
    struct FileStamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        time_t modifiedSeconds = 0;
        long modifiedNanoseconds = 0;
        bool operator==(const FileStamp&) const = default;
    };
    static FileStamp stampOf(const struct stat& status);

    // Where a key's line stands: in the text read ([begin, end), its line end excluded), or
    // among the lines its section gained.
    struct KeyLine {
        size_t begin = 0;
        size_t end = 0;
        std::optional<size_t> added;
    };
    struct Section {
        std::string header;     // a section this profile added: its header line; empty for one read
        size_t insertAt = 0;    // a section read: where the keys it gains go, after its last non-blank line
        std::vector<std::string> added;
        std::unordered_map<std::string, KeyLine> keys;  // by the key in lower case; the first of a name
    };

    void index();
    std::optional<size_t> sectionAt(std::string_view name) const;
    std::string_view lineOf(const Section& section, const KeyLine& key) const;

    std::string text_;  // as read, a line end added to a last line without one
    std::vector<Section> sections_;                      // the first of each name, in file order, then added ones
    std::unordered_map<std::string, size_t> sectionIndex_;  // by the name in lower case
    std::map<size_t, std::pair<size_t, std::string>> replaced_;  // line begin -> its end and the line now
    std::optional<FileStamp> stamp_;
};

}  // namespace velunor
