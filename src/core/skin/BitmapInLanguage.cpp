/*
 * Swaps an English picture for its Chinese twin through a linear search of the bitmap table.
 */
#include "core/skin/BitmapInLanguage.h"

#include <algorithm>

namespace velunor {

Bitmap inLanguage(Bitmap english, Language language)
{
    if (language != Language::Chinese)
        return english;
    const auto facts = std::find_if(kBitmapTable.begin(), kBitmapTable.end(),
                                    [&](const BitmapFacts& entry) { return entry.bitmap == english; });
    // A picture with no table row comes back unchanged, just like one without a twin.
    return facts != kBitmapTable.end() && facts->twin ? *facts->twin : english;
}

}  // namespace velunor
