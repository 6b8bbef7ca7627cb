#pragma once
// What the window says when the profile could not be saved, in the user's language.
#include "core/settings/Language.h"
#include "core/settings/SaveResult.h"

#include <string>

namespace velunor {

struct SaveFailureNotice {
    std::string title;
    std::string message;
};

// file: the profile's file name, as the user finds it in the folder.
SaveFailureNotice saveFailureNotice(SaveError reason, const std::string& file, Language language);

}  // namespace velunor
