// Key establishment with a server that takes the connection and then says nothing ends at its
// deadline, or at once when cancelled, so that closing the program is never held up by it.
#include "core/nts/NtsKeyEstablishment.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <unistd.h>

#include <thread>

namespace velunor {
namespace {

using namespace std::chrono_literals;

// A TCP port on 127.0.0.1 that queues connections and never accepts them.
class MuteTcpPort {
public:
    MuteTcpPort() : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in& in = reinterpret_cast<sockaddr_in&>(address_);
        in.sin_family = AF_INET;
        in.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof in;
        bind(fd_, reinterpret_cast<sockaddr*>(&in), sizeof in);
        listen(fd_, 4);
        getsockname(fd_, reinterpret_cast<sockaddr*>(&in), &length);
    }
    ~MuteTcpPort() { close(fd_); }
    const sockaddr_storage& address() const { return address_; }

private:
    int fd_;
    sockaddr_storage address_{};
};

TEST(NtsKeyEstablishment, EndsAtItsDeadlineOrWhenCancelled)
{
    struct Case {
        const char* what;
        std::chrono::milliseconds deadline;
        bool cancel;
        NtsFailure failure;
    };
    for (const Case& c : {Case{"deadline", 200ms, false, NtsFailure::TimedOut},
                          Case{"cancelled long before the deadline", 600s, true, NtsFailure::Cancelled}}) {
        const MuteTcpPort server;
        Cancellation cancellation;
        std::thread canceller([&] {
            if (c.cancel) {
                std::this_thread::sleep_for(100ms);
                cancellation.cancel();
            }
        });
        const Deadline deadline = std::chrono::steady_clock::now() + c.deadline;
        const NtsKeyEstablishment result =
            establishNtsKeys("127.0.0.1", server.address(), TlsTrust{}, deadline, &cancellation);
        canceller.join();
        EXPECT_EQ(result.failure, c.failure) << c.what << ": " << ntsFailureName(result.failure);
    }
}

}  // namespace
}  // namespace velunor
