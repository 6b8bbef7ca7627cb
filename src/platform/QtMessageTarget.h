#pragma once
// A message target living on the thread that created it (a window's thread). Sends from that
// thread are direct calls; sends from other threads run the handler on the owner's thread and
// block until it returns; posts are queued in order.
#include "platform/MessageTarget.h"

#include <QObject>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace velunor {

class QtMessageTarget final : public QObject, public IMessageTarget {
    Q_OBJECT
public:
    using Handler = std::function<intptr_t(uint32_t msg, uintptr_t wParam, intptr_t lParam)>;

    explicit QtMessageTarget(Handler handler, QObject* parent = nullptr);
    ~QtMessageTarget() override;

    intptr_t SendMessage(uint32_t msg, uintptr_t wParam = 0, intptr_t lParam = 0) override;
    bool PostMessage(uint32_t msg, uintptr_t wParam = 0, intptr_t lParam = 0) override;

    // Runs the function on the owner's thread and returns its result; the same rules as a send.
    intptr_t Invoke(const std::function<intptr_t()>& function);

    // Stops delivery: later sends return 0 at once and senders blocked now are released.
    // Called on the owner's thread, so no handler is running meanwhile.
    // The owner calls it before it joins threads that may be sending to it.
    void Close();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    Handler handler_;
};

}  // namespace velunor
