#pragma once
// When the compositor put a commit of a window's surface on the screen: Wayland's
// presentation-time protocol, asked once per commit that matters. Where it is not offered (X11,
// offscreen, a compositor without it) available() is false and nothing is ever reported. The
// answers are read off the display's connection by a thread of its own as they come (no polling)
// and handed to the window thread.
#include <cstdint>
#include <functional>
#include <memory>

class QWindow;

namespace velunor {

struct PresentationReport {
    uint64_t tag = 0;         // as given with the request
    int64_t presentedNs = 0;  // on the steady clock of IClock::monotonicNs
    uint32_t refreshNs = 0;   // the output's refresh period; 0 when the compositor does not know it
    // The display hardware said when it showed the commit. Otherwise the time is the compositor's
    // own guess: weston's nested and headless outputs, for one, stamp a software timer that
    // runs out 10 ms after the picture was handed on.
    bool fromHardware = false;
};

class IPresentationFeedback {
public:
    using Receiver = std::function<void(const PresentationReport&)>;

    virtual ~IPresentationFeedback() = default;
    // Asks when the window's next commit reaches the screen; `tag` comes back with the answer.
    // On the window thread, before the commit (in a paint event).
    virtual void requestForNextCommit(uint64_t tag) = 0;
    // From now on each answer goes to `receiver` as it arrives, on the window thread.
    virtual void setReceiver(Receiver receiver) = 0;
};

class PresentationFeedback final : public IPresentationFeedback {
public:
    // `window`: the top-level window whose surface is committed; it must outlive this.
    explicit PresentationFeedback(QWindow& window);
    ~PresentationFeedback() override;
    PresentationFeedback(const PresentationFeedback&) = delete;
    PresentationFeedback& operator=(const PresentationFeedback&) = delete;

    bool available() const;
    void requestForNextCommit(uint64_t tag) override;
    void setReceiver(Receiver receiver) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace velunor
