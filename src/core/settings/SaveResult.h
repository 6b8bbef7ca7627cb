#pragma once
// What a save of the profile did: wrote the file, or why it wrote nothing.

namespace velunor {

enum class SaveError {
    None,
    NoLocation,   // no profile path could be formed
    Unreadable,   // the profile exists but could not be read; it is left as it is
    NotRegularFile,  // a folder, a pipe, a socket or a device has the profile's name; it is left as it is
    ReadOnly,     // the user may not write the profile (its permissions, or a read-only file system)
    WriteFailed,  // the folder, the new file or the rename failed (a full disk, a closed folder)
};

// True when the file was written; otherwise error says why.
struct SaveResult {
    SaveResult(SaveError reason = SaveError::None) : error(reason) {}
    explicit operator bool() const { return error == SaveError::None; }

    SaveError error;
};

}  // namespace velunor
