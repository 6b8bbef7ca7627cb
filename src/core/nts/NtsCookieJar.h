#pragma once
// The cookies a client holds for one server. Each is sent once only (RFC 8915 section 5.7: a
// cookie sent twice would let an observer link the two requests); the oldest goes first.
#include "core/nts/NtsKeys.h"

#include <deque>
#include <optional>

namespace velunor {

class NtsCookieJar {
public:
    // Beyond the jar's room, the new cookie is not kept.
    void add(NtsCookie cookie);
    std::optional<NtsCookie> take();
    void clear() { cookies_.clear(); }
    size_t size() const { return cookies_.size(); }
    bool empty() const { return cookies_.empty(); }

private:
    std::deque<NtsCookie> cookies_;
};

}  // namespace velunor
