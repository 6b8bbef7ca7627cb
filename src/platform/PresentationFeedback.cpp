/*
 * Asks a Wayland compositor when a window's commits reached the screen and passes the answers on.
 * The constructor binds the presentation global on an event queue of its own and starts a reader
 * thread. Each request adds a Pending entry on the caller's thread; the reader dispatches its
 * answer, converts the time to CLOCK_MONOTONIC, posts the report to the window thread and frees
 * the entry. The list of entries is shared by both threads under pendingLock. Without the global
 * no thread starts and requests do nothing.
 */
#include "platform/PresentationFeedback.h"

#include "platform/Cancellation.h"
#include "presentation-time-client-protocol.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QObject>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <poll.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#include <thread>
#include <vector>

namespace velunor {
namespace {

int64_t nowNs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

}  // namespace

struct PresentationFeedback::Impl {
    // One request in flight: freed when its answer (presented or discarded) comes.
    struct Pending {
        Impl* owner;
        uint64_t tag;
        struct wp_presentation_feedback* feedback;  // the type, not the request of that name
    };

    QWindow& window;
    // Owned by Qt: it is borrowed here and not disconnected in the destructor.
    wl_display* display = nullptr;
    wl_event_queue* queue = nullptr;
    wl_registry* registry = nullptr;
    wp_presentation* presentation = nullptr;
    // Holds until the compositor names its clock in onClockId.
    clockid_t clock = CLOCK_MONOTONIC;
    // Receives the answers on the window thread; what is still queued to it goes with it.
    QObject windowThread;
    Receiver receiver;
    // Guards pending, which requestForNextCommit fills and the reader thread empties.
    std::mutex pendingLock;
    std::vector<Pending*> pending;
    // Its descriptor sits in the reader's poll, so cancelling wakes a thread that would otherwise
    // sleep without limit.
    Cancellation ending;
    std::thread reader;

    explicit Impl(QWindow& w) : window(w)
    {
        if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            return;
        QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
        display = native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
        if (!display)
            return;
        // Our own queue: the answers are dispatched here, never by Qt.
        queue = wl_display_create_queue(display);
        // A proxy takes its queue from the object that creates it. Getting the registry through a
        // wrapper already set to our queue leaves no moment in which its events could land on Qt's
        // queue; the presentation and feedback proxies then inherit the queue in turn.
        auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
        registry = wl_display_get_registry(wrapper);
        wl_proxy_wrapper_destroy(wrapper);
        wl_registry_add_listener(registry, &kRegistryListener, this);
        wl_display_roundtrip_queue(display, queue);  // the globals
        if (!presentation)
            return;
        // The bind is only sent while the first round trip dispatches the globals, so the clock
        // event needs a second one.
        wl_display_roundtrip_queue(display, queue);  // its clock
        reader = std::thread([this] { readAnswers(); });
    }

    ~Impl()
    {
        // The reader must be gone before anything is freed, as it uses the queue, the proxies and
        // the entries. After the join, the list needs no lock.
        ending.cancel();
        if (reader.joinable())
            reader.join();
        // Requests still unanswered at the end are freed here, since no answer will be dispatched
        // for them any more.
        for (Pending* request : pending) {
            wp_presentation_feedback_destroy(request->feedback);
            delete request;
        }
        if (presentation)
            wp_presentation_destroy(presentation);
        if (registry)
            wl_registry_destroy(registry);
        // Last, because the proxies destroyed above are attached to it.
        if (queue)
            wl_event_queue_destroy(queue);
    }

    // Waits on the connection beside Qt's own reader, as libwayland lets several threads do, and
    // dispatches the answers that reach this queue, until the feedback ends.
    void readAnswers()
    {
        const int displayFd = wl_display_get_fd(display);
        for (;;) {
            // Preparing a read fails while this queue still holds events, so they are dispatched
            // first; this is where the listeners run. Once it succeeds, each path below must
            // either read or cancel, or other threads reading the same connection would wait for
            // this one.
            while (wl_display_prepare_read_queue(display, queue) != 0)
                wl_display_dispatch_queue_pending(display, queue);
            // Sends buffered requests before sleeping, as the compositor cannot answer what it has
            // not received.
            wl_display_flush(display);
            pollfd fds[2] = {{displayFd, POLLIN, 0}, {ending.fd(), POLLIN, 0}};
            if (poll(fds, 2, -1) < 0) {
                wl_display_cancel_read(display);
                if (errno == EINTR)
                    continue;
                return;
            }
            // Reading only sorts the events into their queues; those for this queue are dispatched
            // at the top of the next pass.
            if (fds[0].revents & POLLIN)
                wl_display_read_events(display);
            else
                wl_display_cancel_read(display);
            if (fds[1].revents || (fds[0].revents & (POLLERR | POLLHUP)))
                return;
        }
    }

    // On the reader thread.
    void answered(Pending* request, const PresentationReport* report)
    {
        // The report lives on the caller's stack, so the queued call carries a copy. A discarded
        // commit has no report and the receiver hears nothing of it.
        if (report)
            QMetaObject::invokeMethod(&windowThread, [this, answer = *report] {
                // Looked up when the call runs, so an answer queued before setReceiver goes to the
                // receiver set by then.
                if (receiver)
                    receiver(answer);
            }, Qt::QueuedConnection);
        {
            const std::lock_guard lock(pendingLock);
            std::erase(pending, request);
        }
        wp_presentation_feedback_destroy(request->feedback);
        delete request;
    }

    static void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
    {
        auto* self = static_cast<Impl*>(data);
        // Only the first matching global is bound; a second would overwrite the pointer and leak
        // the proxy.
        if (std::strcmp(interface, wp_presentation_interface.name) != 0 || self->presentation)
            return;
        self->presentation =
            static_cast<wp_presentation*>(wl_registry_bind(registry, name, &wp_presentation_interface, 1));
        wp_presentation_add_listener(self->presentation, &kPresentationListener, self);
    }
    // Empty, yet needed: libwayland aborts on an event whose listener slot is null.
    static void onGlobalRemove(void*, wl_registry*, uint32_t) {}
    static void onClockId(void* data, wp_presentation*, uint32_t clock)
    {
        static_cast<Impl*>(data)->clock = static_cast<clockid_t>(clock);
    }
    static void onSyncOutput(void*, struct wp_presentation_feedback*, wl_output*) {}
    static void onPresented(void* data, struct wp_presentation_feedback*, uint32_t secHi, uint32_t secLo, uint32_t nsec,
                            uint32_t refresh, uint32_t, uint32_t, uint32_t flags)
    {
        auto* request = static_cast<Pending*>(data);
        Impl& self = *request->owner;
        // The seconds arrive as two 32-bit halves: secHi 0, secLo 5 and nsec 250 give
        // 5,000,000,250 ns. The shift below then moves the stamp to the steady clock: with that
        // clock at 100 and the compositor's at 900, it is -800, and a stamp of 850 becomes 50.
        const int64_t presented =
            static_cast<int64_t>((static_cast<uint64_t>(secHi) << 32) | secLo) * 1'000'000'000 + nsec;
        // The compositor's clock is named by it; the steady clock is CLOCK_MONOTONIC.
        const int64_t shift = self.clock == CLOCK_MONOTONIC ? 0 : nowNs(CLOCK_MONOTONIC) - nowNs(self.clock);
        const bool fromHardware = (flags & WP_PRESENTATION_FEEDBACK_KIND_HW_COMPLETION) != 0;
        const PresentationReport report{request->tag, presented + shift, refresh, fromHardware};
        self.answered(request, &report);
    }
    static void onDiscarded(void* data, struct wp_presentation_feedback*)
    {
        auto* request = static_cast<Pending*>(data);
        request->owner->answered(request, nullptr);
    }

    // Static, because libwayland keeps the pointer to a listener rather than a copy.
    static constexpr wl_registry_listener kRegistryListener{onGlobal, onGlobalRemove};
    static constexpr wp_presentation_listener kPresentationListener{onClockId};
    static constexpr wp_presentation_feedback_listener kFeedbackListener{onSyncOutput, onPresented, onDiscarded};
};

PresentationFeedback::PresentationFeedback(QWindow& window) : impl_(std::make_unique<Impl>(window)) {}

PresentationFeedback::~PresentationFeedback() = default;

bool PresentationFeedback::available() const { return impl_->presentation != nullptr; }

void PresentationFeedback::requestForNextCommit(uint64_t tag)
{
    if (!impl_->presentation)
        return;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* surface = static_cast<wl_surface*>(native->nativeResourceForWindow("surface", &impl_->window));
    if (!surface)
        return;
    // The answer comes only after the commit this paint makes, so the listener is in place first.
    const std::lock_guard lock(impl_->pendingLock);
    auto* request = new Impl::Pending{impl_.get(), tag, nullptr};
    request->feedback = wp_presentation_feedback(impl_->presentation, surface);
    wp_presentation_feedback_add_listener(request->feedback, &Impl::kFeedbackListener, request);
    // Still under the lock: answered waits for it before erasing, so it cannot free a request that
    // is only afterwards put in the list.
    impl_->pending.push_back(request);
}

void PresentationFeedback::setReceiver(Receiver receiver) { impl_->receiver = std::move(receiver); }

}  // namespace velunor
