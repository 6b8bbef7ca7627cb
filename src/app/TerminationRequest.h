#pragma once
// Turns the signals by which a session ends a program (SIGTERM, SIGINT, SIGHUP) into a call on
// the window thread, so the program closes as if its window were closed. The handler only notes
// the request and writes to a pipe; a socket notifier reads it on the window thread once an event
// loop runs, and the start, which runs before any, asks requested() between its steps.
#include <QObject>

#include <functional>

class QSocketNotifier;

namespace velunor {

class TerminationRequest : public QObject {
    Q_OBJECT
public:
    explicit TerminationRequest(std::function<void()> onRequest, QObject* parent = nullptr);
    // Puts the default handling back.
    ~TerminationRequest() override;

    // Whether one of the signals came since construction, even while no event loop ran.
    static bool requested();

private:
    std::function<void()> onRequest_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace velunor
