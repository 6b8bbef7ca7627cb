#pragma once
// A small SNTP server for the tests, on a loopback address (127.0.0.1 unless told; ::1 too) and a port of
// its own unless told. It answers from the clock it is given, shifted by a chosen amount, and can
// delay its replies, stay silent, send a kiss-o'-death, report a root delay and dispersion,
// corrupt its replies, hold them back on the way home, or send another datagram first.
#include "platform/Clock.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace velunor::test {

class SntpResponder {
public:
    using Mutation = std::function<void(std::vector<uint8_t>& reply)>;

    // port 0: any free port. A port below 1024 needs the right to bind it.
    explicit SntpResponder(const IClock& clock, const std::string& address = "127.0.0.1", uint16_t port = 0);
    ~SntpResponder();

    // False when the address and port could not be bound.
    bool isServing() const { return port_ != 0; }
    uint16_t port() const { return port_; }
    const std::string& address() const { return address_; }
    int requests() const { return requests_.load(); }

    void setShift(HundredNanoseconds shift);
    void setDelayMs(int ms);
    // Each reply, once stamped, is held back a random 0..maxMs before it goes out: the way home
    // of a loaded link, which moves the measured offset by minus half the hold.
    void setReturnHoldMs(int maxMs);
    void setSilent(bool silent);
    void setMutation(Mutation mutation);
    // code: four letters such as "RATE", "DENY", "RSTR"; empty for ordinary replies.
    void setKissOfDeath(const std::string& code, int pollExponent = 0);
    void setRootDistance(double rootDelaySeconds, double rootDispersionSeconds);
    // Before each real reply, a reply shifted by an hour arrives from another port.
    void setForgeFromOtherPort(bool forge);
    // Before each real reply, a copy of it changed by this mutation arrives from the server's
    // own port (a late answer to an earlier query, garbage, a forgery that got the address
    // right); none when empty.
    void setDatagramFirst(Mutation mutation);

private:
    struct Behaviour {
        HundredNanoseconds shift{0};
        int delayMs = 0;
        int returnHoldMaxMs = 0;
        bool silent = false;
        Mutation mutation;
        bool forge = false;
        Mutation first;
        std::string kiss;
        int pollExponent = 0;
        double rootDelay = 0;
        double rootDispersion = 0;
    };
    void serve();
    std::vector<uint8_t> reply(const uint8_t* request, const Behaviour& behaviour, int64_t waitedNs) const;

    const IClock& clock_;
    std::string address_;
    int socket_ = -1;
    int forger_ = -1;
    uint16_t port_ = 0;
    std::atomic<int> requests_{0};
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    Behaviour behaviour_;
    std::mt19937 random_{std::random_device{}()};  // the serving thread's
    std::thread thread_;
};

}  // namespace velunor::test
