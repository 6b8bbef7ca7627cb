#pragma once
// The two button captions of the program's question box, by style and language, as UTF-8.
#include "core/settings/Language.h"

namespace velunor {

// The answers a box offers; the first is its default button.
enum class MessageButtons { Ok, OkCancel, YesNo };

// The first button (OK, Yes) accepts; the second (Cancel, No), the close box and Escape decline.
enum class MessageAnswer { Accepted, Declined };

struct MessageBoxCaptions {
    const char* first;   // accepts
    const char* second;  // declines
};

MessageBoxCaptions captionsFor(MessageButtons buttons, Language language);

}  // namespace velunor
