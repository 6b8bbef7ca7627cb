#pragma once
// The two button captions of the program's question box, by style and language, as UTF-8.
#include "core/settings/Language.h"

namespace velunor {

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int MB_OK = 0;
constexpr int MB_OKCANCEL = 1;
constexpr int MB_YESNO = 4;

struct MessageBoxCaptions {
    const char* first;   // button 1, IDOK
    const char* second;  // button 2, IDCANCEL
};

MessageBoxCaptions captionsFor(int style, Language language);

}  // namespace velunor
