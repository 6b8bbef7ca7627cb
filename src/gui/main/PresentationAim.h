#pragma once
// Aims a signal panel's frame at a compositor's repaints. It asks when each change's commit
// reached the screen, learns from it when to ask for the next changes, hands that aim on
// (aimChanged), and tells when the frame's last edge was really presented. Before a frame's first
// step the panel is repainted unchanged a few times, so that even a first frame starts aimed.
// Only times the display hardware vouches for count. The panel tells it of the frame's start,
// each step as it is painted, and the end.
#include "core/signal/ChangeAim.h"
#include "core/signal/PresentationDelay.h"
#include "core/signal/SignalDisplay.h"
#include "platform/Clock.h"
#include "platform/PresentationFeedback.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <map>
#include <memory>

class QWidget;

namespace velunor {

class PresentationAim final : public QObject {
    Q_OBJECT
public:
    PresentationAim(QWidget& panel, const IClock& clock, std::unique_ptr<IPresentationFeedback> feedback);

    // A frame has started: learn the delay until its first step.
    void frameStarted();
    // The frame is over; answers still on their way are taken as they come.
    void frameEnded();
    // The panel paints the step `shown` (step 0 before the first): Qt commits what it paints
    // next, so this is when to ask.
    void painting(const ShownStep& shown);

signals:
    // What the display taught about when to ask for a change.
    void aimChanged(const velunor::ChangeAim& aim);
    // The frame's last edge reached the screen this long after its whole second (negative: before).
    void lastEdgePresented(int64_t latenessNs);

private:
    void rehearse();
    void received(const PresentationReport& report);

    QWidget& panel_;
    const IClock& clock_;
    std::unique_ptr<IPresentationFeedback> feedback_;
    PresentationDelay delay_;
    QTimer rehearsal_;
    std::map<int, ShownStep> askedSteps_;
    bool rehearsalPending_ = false;
    bool guessesNoted_ = false;
    uint64_t nextRehearsal_ = 0;
    std::map<uint64_t, int64_t> rehearsalRequestedNs_;
};

}  // namespace velunor
