#pragma once
// A flag that ends blocking waits early: set once from any thread, it wakes a poll() on its file
// descriptor at once and is seen by waits that check it between short slices.
#include <atomic>

namespace velunor {

class Cancellation {
public:
    Cancellation();
    ~Cancellation();
    Cancellation(const Cancellation&) = delete;
    Cancellation& operator=(const Cancellation&) = delete;

    void cancel();
    bool isCancelled() const;
    // Readable once cancelled; -1 when the system gave no descriptor (then only the flag counts).
    int fd() const { return fd_; }

private:
    int fd_ = -1;
    std::atomic<bool> cancelled_{false};
};

}  // namespace velunor
