/*
 * Carries a signal from its handler to the event loop through a pipe in file-level variables,
 * since a signal handler is given no object; this allows one live instance at a time.
 */
#include "app/TerminationRequest.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace velunor {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
int g_pipe[2] = {-1, -1};
volatile sig_atomic_t g_requested = 0;

void onSignal(int number)
{
    g_requested = 1;
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t written = write(g_pipe[1], &byte, 1);
}

}  // namespace

TerminationRequest::TerminationRequest(std::function<void()> onRequest, QObject* parent)
    : QObject(parent), onRequest_(std::move(onRequest))
{
    g_requested = 0;
    // Without a pipe no handler is installed, so the signals keep the handling they had.
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        // Empties the pipe, so several signals waiting together make one call; being non-blocking,
        // the read ends the loop once nothing is left.
        while (read(g_pipe[0], &byte, 1) > 0) {
        }
        onRequest_();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : kSignals)
        sigaction(number, &action, nullptr);
}

TerminationRequest::~TerminationRequest()
{
    // The handlers go first, so that none writes to a closed descriptor, and the notifier goes
    // before the pipe end it watches.
    for (int number : kSignals)
        std::signal(number, SIG_DFL);
    delete notifier_;
    for (int& fd : g_pipe) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
}

bool TerminationRequest::requested()
{
    return g_requested != 0;
}

}  // namespace velunor
