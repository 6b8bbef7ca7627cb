#pragma once
// The table of bitmap names the program and its tests compile against: one enumerator per
// picture of the catalogue, valued with its resource id, and its size, frames and language twin.
#include "Catalogue.h"

#include <QString>

namespace skingen {

// Writes the header to `path` unless it already holds that text, so that what includes it is
// not built again for nothing. False when it cannot be written.
bool WriteBitmapTable(const Catalogue& catalogue, const QString& path);

}  // namespace skingen
