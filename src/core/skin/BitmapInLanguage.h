#pragma once
// Pictures that exist in both languages are named by their English one; the table's language
// twin gives the other.
#include "artwork/BitmapTable.h"
#include "core/settings/Language.h"

namespace velunor {

// `english` itself for English, its twin for Chinese (itself when it has none).
Bitmap inLanguage(Bitmap english, Language language);

}  // namespace velunor
