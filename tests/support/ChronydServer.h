#pragma once
// A real chronyd serving NTP on a loopback address (127.0.0.1 unless told) for the tests: its own
// configuration, pid, drift and socket files in a temporary folder, started with -x so that it
// never touches the system clock, and with no sources, so it serves the PC clock itself (local
// stratum 10). The constructor returns once it answers; the destructor stops it.
//
// In a test:
//   if (!ChronydServer::isInstalled()) GTEST_SKIP() << ChronydServer::kNotInstalled;
//   ChronydServer chronyd(port);
//   ASSERT_TRUE(chronyd.isServing()) << chronyd.problem();
// or derive the test fixture from ChronydTest (ChronydTest.h).
#include <sys/types.h>

#include <cstdint>
#include <string>

namespace velunor::test {

class ChronydServer {
public:
    static constexpr const char* kExecutable = "/usr/sbin/chronyd";
    static constexpr const char* kNotInstalled =
        "chronyd is not installed (Debian package chrony); skipping the tests against a real NTP server";

    static bool isInstalled();
    // A UDP port on 127.0.0.1 that nothing is bound to at this moment.
    static uint16_t freeUdpPort();

    // Starts chronyd on address:port (a loopback address) and waits up to startTimeoutMs for its
    // first good reply. Another loopback address than 127.0.0.1 keeps port 123 free for the tests.
    explicit ChronydServer(uint16_t port, int startTimeoutMs = 10'000, const std::string& address = "127.0.0.1");
    ~ChronydServer();
    ChronydServer(const ChronydServer&) = delete;
    ChronydServer& operator=(const ChronydServer&) = delete;

    bool isServing() const { return serving_; }
    uint16_t port() const { return port_; }
    // Why it does not serve: what failed, with the end of chronyd's log.
    const std::string& problem() const { return problem_; }

private:
    bool writeConfig();
    bool launch();
    bool waitUntilServing(int timeoutMs);
    bool hasExited();
    std::string logTail() const;
    void fail(const std::string& what);

    uint16_t port_;
    std::string address_;
    std::string folder_;
    pid_t pid_ = -1;
    bool serving_ = false;
    std::string problem_;
};

}  // namespace velunor::test
