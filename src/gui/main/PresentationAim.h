#pragma once
// Aims a signal panel's frame at a compositor's repaints. It asks when each change's commit
// reached the screen, learns from it when to ask for the next changes, hands that aim to the
// emitter, and tells when the frame's last edge was really presented. Before a frame's first step
// the panel is repainted unchanged a few times, so that even a first frame starts aimed.
// Only times the display hardware vouches for count.
#include "core/signal/PresentationDelay.h"
#include "core/signal/SignalEmitter.h"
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
    PresentationAim(QWidget& panel, SignalEmitter& emitter, std::unique_ptr<IPresentationFeedback> feedback);

    // A frame has started: learn the delay until its first step.
    void frameStarted();
    // The panel paints: Qt commits what it paints next, so this is when to ask.
    void painting();

signals:
    // The frame's last edge reached the screen this long after its whole second (negative: before).
    void lastEdgePresented(int64_t latenessNs);

private:
    void rehearse();
    void collect();
    void received(const PresentationReport& report);

    QWidget& panel_;
    SignalEmitter& emitter_;
    std::unique_ptr<IPresentationFeedback> feedback_;
    PresentationDelay delay_;
    QTimer rehearsal_;
    QTimer collection_;
    int idleCollections_ = 0;
    int askedStep_ = 0;
    bool rehearsalPending_ = false;
    bool guessesNoted_ = false;
    uint64_t nextRehearsal_ = 0;
    std::map<uint64_t, int64_t> rehearsalRequestedNs_;
};

}  // namespace velunor
