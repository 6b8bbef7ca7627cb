#pragma once
// The skin's palette is shared with the program, which draws a few surfaces at run time.
#include "core/skin/SkinPalette.h"

namespace skingen {
namespace palette = velunor::palette;
}
