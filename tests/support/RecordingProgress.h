#pragma once
// Records what a measurement shows, in place of the progress bar.
#include "core/nettime/NetworkUpdate.h"

#include <vector>

namespace velunor::test {

class RecordingProgress final : public IUpdateProgress {
public:
    void setProgressRange(int upper) override { range = upper; }
    void setProgressPos(int pos) override { positions.push_back(pos); }
    void useWarningBar(bool warning) override { warnings.push_back(warning); }
    bool isConnected() override { return connected; }

    bool connected = true;
    int range = -1;
    std::vector<int> positions;
    std::vector<bool> warnings;
};

}  // namespace velunor::test
