#pragma once
// Where the pieces of the skinned progress bar go: a 5-pixel left cap, then a body that slides
// out from behind it, so that the bar picture's rounded right end always sits at the front.

#include <optional>

namespace velunor {

struct ProgressBarLayout {
    static constexpr int kCapWidth = 5;
    int fillWidth = 0;   // f
    int bodySourceX = 0; // column of the bar picture where the body starts
    int bodyWidth = 0;   // f + 5; 0 when there is no body (an empty range)
};

// nullopt when nothing is painted (upper below lower). The position is clamped into the range.
std::optional<ProgressBarLayout> layOutProgressBar(int clientWidth, int position, int lower,
                                                   int upper);

}  // namespace velunor
