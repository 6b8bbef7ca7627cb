#pragma once
// Where a window receives the program's custom messages. Send blocks until the handler has run;
// post queues the message and returns at once.
#include <cstdint>

namespace velunor {

class IMessageTarget {
public:
    virtual ~IMessageTarget() = default;
    virtual intptr_t SendMessage(uint32_t msg, uintptr_t wParam = 0, intptr_t lParam = 0) = 0;
    virtual bool PostMessage(uint32_t msg, uintptr_t wParam = 0, intptr_t lParam = 0) = 0;
};

}  // namespace velunor
