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
//
// Given NtsService, it serves Network Time Security as well: key establishment on a TCP port of
// 127.0.0.1 with the given certificate, and NTP authenticated with the cookies it hands out.
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace velunor::test {

struct NtsService {
    std::string certificateFile;  // PEM, the server's certificate (and any chain above it)
    std::string keyFile;
    uint16_t kePort = 0;
    // Where key establishment sends clients for NTP (an address or name); empty: chronyd itself.
    std::string ntpServer;
};

class ChronydServer {
public:
    static constexpr const char* kExecutable = "/usr/sbin/chronyd";
    static constexpr const char* kNotInstalled =
        "chronyd is not installed (Debian package chrony); skipping the tests against a real NTP server";

    static bool isInstalled();
    // A UDP or TCP port on 127.0.0.1 that nothing is bound to at this moment.
    static uint16_t freeUdpPort();
    static uint16_t freeTcpPort();

    // Starts chronyd on address:port (a loopback address) and waits up to startTimeoutMs for its
    // first good reply (and, with NTS, until key establishment takes connections). Another
    // loopback address than 127.0.0.1 keeps port 123 free for the tests.
    explicit ChronydServer(uint16_t port, int startTimeoutMs = 10'000, std::optional<NtsService> nts = std::nullopt,
                           const std::string& address = "127.0.0.1");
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
    std::optional<NtsService> nts_;
    std::string address_;
    std::string folder_;
    pid_t pid_ = -1;
    bool serving_ = false;
    std::string problem_;
};

}  // namespace velunor::test
