/*
 * Runs chronyd as a child process: the constructor makes a folder, writes the configuration,
 * spawns the server and polls it until it answers, stopping at the first step that fails. The
 * failing step leaves its reason in problem_ through fail(). pid_ is what the later steps share:
 * it is positive while there is a child still to be waited for and -1 otherwise, so hasExited()
 * and the destructor neither signal nor wait for a process already reaped.
 */
#include "support/ChronydServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace velunor::test {
namespace {

using namespace std::chrono_literals;

// Closes its descriptor at the end of the scope. SOCK_CLOEXEC keeps it out of spawned programs; if
// socket() fails, the descriptor is -1 and the calls made on it fail in turn.
class Socket {
public:
    explicit Socket(int type = SOCK_DGRAM) : fd_(socket(AF_INET, type | SOCK_CLOEXEC, 0)) {}
    ~Socket()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    int fd() const { return fd_; }

private:
    int fd_;
};

sockaddr_in loopback(uint16_t port, const std::string& host = "127.0.0.1")
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    inet_pton(AF_INET, host.c_str(), &address.sin_addr);
    return address;
}

// One client-mode request; true when a reply of a synchronised server comes back in time.
bool answersAsServer(const std::string& host, uint16_t port)
{
    Socket probe;
    const sockaddr_in server = loopback(port, host);
    // At most 100 ms for a reply, so that one lost packet does not use up the caller's whole
    // timeout.
    timeval wait{0, 100'000};
    setsockopt(probe.fd(), SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    // On a UDP socket this sends nothing; it fixes the peer, so that recv() takes packets from
    // that address and port alone.
    if (connect(probe.fd(), reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0)
        return false;
    // 0x1B is 00 011 011 in bits: leap 0, version 3, mode 3 (client). The other bytes start at
    // zero.
    uint8_t packet[68] = {0x1B};
    packet[47] = 1;  // a transmit time that is not zero
    if (send(probe.fd(), packet, 48, 0) != 48)
        return false;
    const ssize_t length = recv(probe.fd(), packet, sizeof packet, 0);
    // A first byte of 0x24, 00 100 100 in bits, gives leap 0 and mode 4, a server's reply; leap 3
    // would mean an unsynchronised clock. After a timeout length is -1 and the test below fails
    // whatever the packet holds.
    const int mode = packet[0] & 7, leap = packet[0] >> 6, stratum = packet[1];
    return length >= 48 && mode == 4 && leap != 3 && stratum >= 1 && stratum <= 15;
}

bool acceptsConnections(uint16_t port)
{
    Socket probe(SOCK_STREAM);
    const sockaddr_in server = loopback(port);
    return connect(probe.fd(), reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0;
}

// Binding to port 0 lets the kernel choose, and getsockname() reads its choice back. The port is
// released on return, and 0 means that none was found.
uint16_t freePort(int type)
{
    Socket holder(type);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    if (bind(holder.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(holder.fd(), reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    return ntohs(address.sin_port);
}

std::string userName()
{
    const passwd* user = getpwuid(geteuid());
    return user ? user->pw_name : "root";
}

}  // namespace

bool ChronydServer::isInstalled() { return access(kExecutable, X_OK) == 0; }

uint16_t ChronydServer::freeUdpPort() { return freePort(SOCK_DGRAM); }

uint16_t ChronydServer::freeTcpPort() { return freePort(SOCK_STREAM); }

ChronydServer::ChronydServer(uint16_t port, int startTimeoutMs, std::optional<NtsService> nts, const std::string& address)
    : port_(port), nts_(std::move(nts)), address_(address)
{
    // mkdtemp makes the folder private (0700), which chronyd asks of its socket's folder.
    std::string pattern = (std::filesystem::temp_directory_path() / "velunor-chronyd-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place. folder_ is set only after it succeeds,
    // so after a failure the destructor has nothing to remove and fail() looks for no log.
    if (!mkdtemp(pattern.data())) {
        fail("cannot create a temporary folder");
        return;
    }
    folder_ = pattern;
    serving_ = writeConfig() && launch() && waitUntilServing(startTimeoutMs);
}

ChronydServer::~ChronydServer()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // SIGTERM gets three seconds, polled every 10 ms. If hasExited() has not reaped the child
        // by then, pid_ is still positive, and SIGKILL with a blocking wait leaves no zombie
        // behind.
        const auto deadline = std::chrono::steady_clock::now() + 3s;
        while (!hasExited() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    if (!folder_.empty()) {
        // The folder goes after the process that writes to it, and the error_code form keeps a
        // failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

bool ChronydServer::writeConfig()
{
    std::ofstream config(folder_ + "/chrony.conf");
    config << "# Serves the PC clock itself to the loopback network only; no sources, no command port.\n"
           << "port " << port_ << "\n"
           << "bindaddress " << address_ << "\n"
           << "allow 127.0.0.0/8\n"
           << "local stratum 10\n"
           << "cmdport 0\n"
           << "bindcmdaddress " << folder_ << "/chronyd.sock\n"
           << "pidfile " << folder_ << "/chronyd.pid\n"
           << "driftfile " << folder_ << "/chronyd.drift\n"
           << "dumpdir " << folder_ << "\n"
           << "ntsdumpdir " << folder_ << "\n"
           << "logdir " << folder_ << "\n";
    if (nts_) {
        config << "ntsserverkey " << nts_->keyFile << "\n"
               << "ntsservercert " << nts_->certificateFile << "\n"
               << "ntsport " << nts_->kePort << "\n";
        if (!nts_->ntpServer.empty())
            config << "ntsntpserver " << nts_->ntpServer << "\n";
    }
    if (!config.good())
        fail("cannot write " + folder_ + "/chrony.conf");
    return config.good();
}

bool ChronydServer::launch()
{
    const std::string config = folder_ + "/chrony.conf";
    const std::string log = folder_ + "/chronyd.log";
    const std::string user = userName();
    // -d: stay in the foreground, so the process we started is the server; -x: never set the
    // clock; -U: run without root where the port allows it; -u: keep our own user.
    std::vector<std::string> args = {kExecutable, "-d", "-x", "-U", "-u", user, "-f", config};
    // The pointers lead into the strings of args, which must stay unchanged until posix_spawn()
    // returns; the null at the end closes the list.
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Must follow the opening of the log, because it copies what standard output is at that point.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int result = posix_spawn(&pid_, kExecutable, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        // posix_spawn() returns the error number itself, and pid_ is not to be relied on after a
        // failure; -1 keeps the destructor from signalling it.
        pid_ = -1;
        fail(std::string("cannot start ") + kExecutable + ": " + std::strerror(result));
        return false;
    }
    return true;
}

bool ChronydServer::waitUntilServing(int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        // Looked at before each probe, so that a server that quits, say over a bad configuration,
        // is reported at once and not after the full timeout.
        if (hasExited()) {
            fail("chronyd ended right after its start");
            return false;
        }
        if (answersAsServer(address_, port_) && (!nts_ || acceptsConnections(nts_->kePort)))
            return true;
        std::this_thread::sleep_for(20ms);
    }
    fail("chronyd did not answer on " + address_ + ":" + std::to_string(port_) + " within " + std::to_string(timeoutMs) +
         " ms");
    return false;
}

// Also reaps: WNOHANG makes waitpid() return 0 while the child runs and its pid once it has ended.
// pid_ then becomes -1, since the system may give the number to another process.
bool ChronydServer::hasExited()
{
    if (pid_ <= 0)
        return true;
    if (waitpid(pid_, nullptr, WNOHANG) != pid_)
        return false;
    pid_ = -1;
    return true;
}

std::string ChronydServer::logTail() const
{
    std::ifstream log(folder_ + "/chronyd.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);)
        lines.push_back(line);
    std::ostringstream tail;
    // Starts at the tenth line from the end: of 25 lines, indexes 15 to 24 are kept; with ten or
    // fewer, all are.
    for (size_t i = lines.size() > 10 ? lines.size() - 10 : 0; i < lines.size(); ++i)
        tail << "\n  " << lines[i];
    return tail.str();
}

void ChronydServer::fail(const std::string& what)
{
    // The log's end is copied now because the destructor deletes the folder it lies in.
    problem_ = what + (folder_.empty() ? "" : "; chronyd's log:" + logTail());
}

}  // namespace velunor::test
