#include "core/skin/ProgressBarLayout.h"

#include <algorithm>

namespace velunor {

std::optional<ProgressBarLayout> layOutProgressBar(int clientWidth, int position, int lower,
                                                   int upper)
{
    if (upper < lower)
        return std::nullopt;
    ProgressBarLayout layout;
    // An empty range has no share to show: the trough and the left cap only.
    if (upper == lower)
        return layout;
    position = std::clamp(position, lower, upper);
    const double share = double(position - lower) / double(upper - lower);
    layout.fillWidth = int(double(clientWidth - 2 * ProgressBarLayout::kCapWidth) * share);
    layout.bodyWidth = layout.fillWidth + ProgressBarLayout::kCapWidth;
    layout.bodySourceX = clientWidth - layout.bodyWidth;
    return layout;
}

}  // namespace velunor
