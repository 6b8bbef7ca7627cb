/*
 * Delivers messages to a handler on the thread that owns the target. A send from that thread calls
 * straight through; from another it queues the call and sleeps until the result is in or Close
 * releases it. A post is queued and its result dropped. Queued calls check the closed flag again
 * before they run.
 */
#include "platform/QtMessageTarget.h"

#include <QMetaObject>
#include <QThread>

namespace velunor {

struct QtMessageTarget::Shared {
    std::mutex mutex;
    std::condition_variable done;
    bool closed = false;
};

QtMessageTarget::QtMessageTarget(Handler handler, QObject* parent)
    : QObject(parent), shared_(std::make_shared<Shared>()), handler_(std::move(handler))
{
}

QtMessageTarget::~QtMessageTarget() { Close(); }

void QtMessageTarget::Close()
{
    {
        std::lock_guard lock(shared_->mutex);
        shared_->closed = true;
    }
    shared_->done.notify_all();
}

intptr_t QtMessageTarget::SendMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam)
{
    return Invoke([&] { return handler_(msg, wParam, lParam); });
}

intptr_t QtMessageTarget::Invoke(const std::function<intptr_t()>& function)
{
    // This copy keeps the mutex and condition variable alive for a sender that wakes after the
    // target is destroyed.
    auto shared = shared_;
    {
        std::lock_guard lock(shared->mutex);
        if (shared->closed)
            return 0;
    }
    if (QThread::currentThread() == thread())
        return function();

    // The call is handed over with a shared completion record, so a sender released by Close
    // never leaves the window thread writing into a record that is gone. The function itself
    // is only run while the sender still waits for it.
    struct Call {
        bool finished = false;
        intptr_t result = 0;
    };
    auto call = std::make_shared<Call>();
    QMetaObject::invokeMethod(
        this,
        [call, shared, &function] {
            {
                std::lock_guard lock(shared->mutex);
                if (shared->closed)
                    return;
            }
            // Run without the lock, so that the function may itself send or post, which takes the
            // same mutex.
            const intptr_t result = function();
            std::lock_guard lock(shared->mutex);
            call->result = result;
            call->finished = true;
            // One condition variable serves all blocked senders, so all are woken and each checks
            // its own call.
            shared->done.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(shared->mutex);
    shared->done.wait(lock, [&] { return call->finished || shared->closed; });
    // A result that came in before Close still counts; a released sender gets 0.
    return call->finished ? call->result : 0;
}

// True means queued, not handled: a Close before the call runs still drops it.
bool QtMessageTarget::PostMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam)
{
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->closed)
            return false;
    }
    auto shared = shared_;
    return QMetaObject::invokeMethod(
        this,
        [this, shared, msg, wParam, lParam] {
            {
                std::lock_guard lock(shared->mutex);
                if (shared->closed)
                    return;
            }
            handler_(msg, wParam, lParam);
        },
        Qt::QueuedConnection);
}

}  // namespace velunor
