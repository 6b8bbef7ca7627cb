#pragma once
// The thread of a small test server: it waits for its socket to become readable and lets the
// server handle what came, until it is destroyed, which wakes and joins it at once.
#include "platform/Cancellation.h"

#include <functional>
#include <thread>

namespace velunor::test {

class ServingThread {
public:
    ServingThread(int fd, std::function<void()> handleReadable);
    ~ServingThread();
    ServingThread(const ServingThread&) = delete;
    ServingThread& operator=(const ServingThread&) = delete;

private:
    Cancellation stop_;
    std::thread thread_;
};

}  // namespace velunor::test
