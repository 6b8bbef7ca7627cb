#pragma once
// Bitmap names in tests: a value that names no picture, and bitmaps printed by their id.
#include "artwork/BitmapTable.h"

#include <algorithm>
#include <ostream>
#include <vector>

namespace velunor {

// What a load makes of a picture that is not compiled in.
inline constexpr Bitmap kUnknownBitmap = static_cast<Bitmap>(999);

inline void PrintTo(Bitmap bitmap, std::ostream* out) { *out << "bitmap " << static_cast<int>(bitmap); }
inline void PrintTo(const BitmapFacts& facts, std::ostream* out) { PrintTo(facts.bitmap, out); }

namespace test {

// The table's entry for `bitmap`; null for a value that names no picture.
inline const BitmapFacts* factsOf(Bitmap bitmap)
{
    const auto found = std::find_if(kBitmapTable.begin(), kBitmapTable.end(),
                                    [&](const BitmapFacts& facts) { return facts.bitmap == bitmap; });
    return found != kBitmapTable.end() ? &*found : nullptr;
}

// The entries of the generated table that `keep` accepts.
template <typename Keep>
std::vector<BitmapFacts> bitmapsWhere(Keep keep)
{
    std::vector<BitmapFacts> entries;
    std::copy_if(kBitmapTable.begin(), kBitmapTable.end(), std::back_inserter(entries), keep);
    return entries;
}

}  // namespace test

}  // namespace velunor
