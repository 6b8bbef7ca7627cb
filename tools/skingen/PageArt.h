#pragma once
// Settings pages whose pictures other bitmaps must blend into.
#include "Language.h"

#include <QImage>
#include <QRect>

namespace skingen {

inline constexpr QSize kPageSize(440, 194);
// Where the hand-adjustment page shows its clock.
inline constexpr QRect kHandPageClock(20, 10, 182, 182);

QImage HandPageBackground(Language language);

}  // namespace skingen
