#include "gui/main/PresentationAim.h"

#include "platform/Clock.h"

#include <QWidget>
#include <QtDebug>

#include <optional>

namespace velunor {
namespace {

// Tags above every step number are rehearsals.
constexpr uint64_t kRehearsalTag = 1000;
// Not a multiple of any common refresh period, so that rehearsals meet the refreshes at many
// phases and hem in the display's latch from both sides.
constexpr int kRehearsalMs = 61;

}  // namespace

PresentationAim::PresentationAim(QWidget& panel, const IClock& clock, std::unique_ptr<IPresentationFeedback> feedback)
    : QObject(&panel), panel_(panel), clock_(clock), feedback_(std::move(feedback))
{
    rehearsal_.setInterval(kRehearsalMs);
    connect(&rehearsal_, &QTimer::timeout, this, &PresentationAim::rehearse);
    feedback_->setReceiver([this](const PresentationReport& report) { received(report); });
}

void PresentationAim::frameStarted()
{
    // Rehearsals whose answers were discarded are never answered.
    rehearsalRequestedNs_.clear();
    askedSteps_.clear();
    rehearsal_.start();
}

void PresentationAim::frameEnded() { rehearsal_.stop(); }

void PresentationAim::rehearse()
{
    // The unchanged panel, committed as a change would be: nothing shows, the delay is learnt.
    rehearsalRequestedNs_[kRehearsalTag + nextRehearsal_] = clock_.monotonicNs();
    rehearsalPending_ = true;
    panel_.update();
}

void PresentationAim::painting(const ShownStep& shown)
{
    if (shown.step > 0 && !askedSteps_.contains(shown.step)) {
        rehearsal_.stop();
        rehearsalPending_ = false;
        askedSteps_[shown.step] = shown;
        feedback_->requestForNextCommit(static_cast<uint64_t>(shown.step));
    } else if (rehearsalPending_) {
        rehearsalPending_ = false;
        feedback_->requestForNextCommit(kRehearsalTag + nextRehearsal_++);
    }
}

void PresentationAim::received(const PresentationReport& report)
{
    const auto rehearsal = rehearsalRequestedNs_.find(report.tag);
    const std::optional<int64_t> rehearsedAtNs =
        rehearsal == rehearsalRequestedNs_.end() ? std::nullopt : std::optional(rehearsal->second);
    if (rehearsedAtNs)
        rehearsalRequestedNs_.erase(rehearsal);
    // A guessed time would be told as the truth and aimed by: say nothing instead.
    if (!report.fromHardware) {
        if (!guessesNoted_)
            qInfo("Velunor: the compositor's presentation times are its own guess, not the display's; "
                  "frames are not aimed by them");
        guessesNoted_ = true;
        return;
    }
    if (report.tag >= kRehearsalTag) {
        if (rehearsedAtNs)
            delay_.addSample(*rehearsedAtNs, report.presentedNs, report.refreshNs);
    } else if (const auto asked = askedSteps_.find(static_cast<int>(report.tag)); asked != askedSteps_.end()) {
        const ShownStep& step = asked->second;
        delay_.addSample(step.requestedNs, report.presentedNs, report.refreshNs);
        if (step.finalEdge) {
            const int64_t lateness = report.presentedNs - step.dueNs;
            qInfo("Velunor: the frame's last edge reached the screen %+.2f ms from its second (lead %.2f ms)",
                  lateness / 1e6, delay_.aim().leadNs / 1e6);
            emit lastEdgePresented(lateness);
        }
    }
    emit aimChanged(delay_.aim());
}

}  // namespace velunor
