/*
 * One thread polls the socket together with the cancellation's descriptor; a stop wins over a
 * waiting datagram, and a handler already running finishes before the join returns.
 */
#include "support/ServingThread.h"

#include <poll.h>

namespace velunor::test {

ServingThread::ServingThread(int fd, std::function<void()> handleReadable)
    : thread_([this, fd, handle = std::move(handleReadable)] {
          for (;;) {
              pollfd watched[2] = {{fd, POLLIN, 0}, {stop_.fd(), POLLIN, 0}};
              if (poll(watched, 2, -1) < 0 || watched[1].revents)
                  return;
              handle();
          }
      })
{
}

ServingThread::~ServingThread()
{
    stop_.cancel();
    thread_.join();
}

}  // namespace velunor::test
