#pragma once
// A small SNTP server for the tests, on 127.0.0.1 and a port of its own. It answers from the
// clock it is given, shifted by a chosen amount, and can delay its replies, stay silent, corrupt
// its replies, or send a forged reply from another port first.
#include "platform/Clock.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace velunor::test {

class SntpResponder {
public:
    using Mutation = std::function<void(std::vector<uint8_t>& reply)>;

    explicit SntpResponder(const IClock& clock);
    ~SntpResponder();

    uint16_t port() const { return port_; }
    int requests() const { return requests_.load(); }

    void setShift(int64_t ticks100ns);
    void setDelayMs(int ms);
    void setSilent(bool silent);
    void setMutation(Mutation mutation);
    // Before each real reply, a reply shifted by an hour arrives from another port.
    void setForgeFromOtherPort(bool forge);

private:
    struct Behaviour {
        int64_t shift = 0;
        int delayMs = 0;
        bool silent = false;
        Mutation mutation;
        bool forge = false;
    };
    void serve();
    std::vector<uint8_t> reply(const uint8_t* request, int64_t shift, int delayMs, int64_t waitedNs) const;

    const IClock& clock_;
    int socket_ = -1;
    int forger_ = -1;
    uint16_t port_ = 0;
    std::atomic<int> requests_{0};
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    Behaviour behaviour_;
    std::thread thread_;
};

}  // namespace velunor::test
