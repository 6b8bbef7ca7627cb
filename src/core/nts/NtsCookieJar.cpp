/*
 * Queues cookies at the back and takes them from the front; an empty cookie, or one beyond
 * kNtsMaxCookies, is dropped without notice.
 */
#include "core/nts/NtsCookieJar.h"

namespace velunor {

void NtsCookieJar::add(NtsCookie cookie)
{
    if (cookies_.size() < kNtsMaxCookies && !cookie.empty())
        cookies_.push_back(std::move(cookie));
}

std::optional<NtsCookie> NtsCookieJar::take()
{
    if (cookies_.empty())
        return std::nullopt;
    NtsCookie cookie = std::move(cookies_.front());
    cookies_.pop_front();
    return cookie;
}

}  // namespace velunor
