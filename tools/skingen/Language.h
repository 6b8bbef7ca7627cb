#pragma once
// The two languages every window is drawn in.
#include <QString>

namespace skingen {

enum class Language { English, Chinese };

// The text of the language; both are given as UTF-8 literals.
inline QString Tr(Language language, const char* english, const char* chinese)
{
    return QString::fromUtf8(language == Language::Chinese ? chinese : english);
}

}  // namespace skingen
