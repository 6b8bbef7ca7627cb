#pragma once
// An INI profile read and written with private-profile semantics: sections and keys match
// without regard to case, a write replaces one key's value in place or adds it, and every other
// line of the file stays as it was.
#include "core/settings/SaveResult.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velunor {

class ProfileFile {
public:
    // Reads the file; a missing file gives an empty profile, a file that exists but cannot be
    // read gives nothing (so that a save never replaces what it could not read).
    static std::optional<ProfileFile> load(const std::filesystem::path& path);

    // The value of the key, blanks around it removed; nothing when the section or key is missing.
    std::optional<std::string> get(std::string_view section, std::string_view key) const;
    // Replaces the key's value, or adds the key at the end of its section, or the section at the
    // end. A value is kept to its first line, so it can never add lines of its own.
    void set(std::string_view section, std::string_view key, std::string_view value);

    // Writes a new file beside the old one and renames it over it, so the old file is either
    // kept whole or replaced whole. Creates the folder if needed. A file the user may not write
    // (made read-only, or another user's) is never replaced: that fails with ReadOnly.
    SaveResult save(const std::filesystem::path& path) const;

    // Removes what saves cut short (a kill, a crash) left beside the profile: regular files named
    // as save names its new file ("Setting.ini." and six letters or digits, of more than one
    // kind, so that a copy named "Setting.ini.backup" stays) and last written more than a minute
    // ago, so that a save running now keeps its file. Nothing else is touched. Gives the number
    // of files removed.
    static int removeStaleTemporaries(const std::filesystem::path& path);

    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

}  // namespace velunor
