#pragma once
// What the main window tells while the watch takes a frame: to keep the watch still, with the
// seconds left to the frame's last edge, then that the frame was sent, or that it stopped and
// why. The countdown runs on the steady clock the frame is timed by; the closing word stays a
// few seconds, then the notice is empty again.
#include "core/settings/Language.h"
#include "core/signal/FrameEnd.h"
#include "platform/Clock.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <optional>

namespace velunor {

class CalibrationNotice : public QObject {
    Q_OBJECT
public:
    enum class Stage { Idle, KeepStill, Done, Stopped };

    // How long "Done" or "Stopped" stays.
    static constexpr int64_t kClosingWordNs = 8'000'000'000;

    explicit CalibrationNotice(const IClock& clock, QObject* parent = nullptr);

    void setLanguage(Language language);
    // A frame began; its last edge is due at finalEdgeNs (steady clock) once its steps are laid
    // out; it ended.
    void frameStarted();
    void finalEdgePlanned(int64_t finalEdgeNs);
    void frameEnded(FrameEnd end);

    Stage stage() const { return stage_; }
    // What to show now, in the notice's language; empty while idle.
    QString text() const { return text_; }

signals:
    // The text changed (each stage says something else).
    void changed();

private:
    // Takes the clock's time: the seconds left, the end of the closing word.
    void refresh();
    QString textNow(int64_t nowNs) const;
    void enter(Stage stage);

    const IClock& clock_;
    QTimer timer_;
    Language language_ = Language::English;
    Stage stage_ = Stage::Idle;
    FrameEnd end_ = FrameEnd::Completed;
    std::optional<int64_t> finalEdgeNs_;
    int64_t closingWordEndNs_ = 0;
    QString text_;
};

}  // namespace velunor
