#pragma once
// One picture showing every bitmap with its id, for reviewing the whole set at a glance.
#include "Catalogue.h"

#include <QImage>

#include <map>

namespace skingen {

QImage ContactSheet(const Catalogue& catalogue, const std::map<int, QImage>& images);

}  // namespace skingen
