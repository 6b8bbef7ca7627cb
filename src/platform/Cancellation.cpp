#include "platform/Cancellation.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace velunor {

Cancellation::Cancellation() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

Cancellation::~Cancellation()
{
    if (fd_ >= 0)
        close(fd_);
}

void Cancellation::cancel()
{
    cancelled_ = true;
    const uint64_t one = 1;
    if (fd_ >= 0 && write(fd_, &one, sizeof one) < 0) {
        // The counter is already far from zero: it stays readable, which is all that counts.
    }
}

bool Cancellation::isCancelled() const { return cancelled_.load(); }

}  // namespace velunor
