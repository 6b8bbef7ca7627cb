/*
 * Checks a server name by its text alone, without any lookup, and returns the first problem met,
 * so the order of the tests decides what a name with several problems reports.
 */
#include "core/settings/ServerNameRule.h"

#include <QString>

#include <arpa/inet.h>

#include <algorithm>
#include <string>

namespace velunor {
namespace {

// Any blank, ASCII or not (an input method's full-width space too), and any control character.
bool hasSpaceOrControl(std::string_view utf8Name)
{
    const QString name = QString::fromUtf8(utf8Name.data(), static_cast<qsizetype>(utf8Name.size()));
    return std::any_of(name.begin(), name.end(),
                       [](QChar ch) { return ch.isSpace() || ch.category() == QChar::Other_Control; });
}

// A single colon or bracket is enough, so "host:123" is held to the IPv6 rule and refused.
bool looksLikeIPv6(std::string_view name) { return name.find_first_of(":[]") != std::string_view::npos; }

// "2001:db8::1", "[2001:db8::1]", and a link-local address with its zone, "fe80::1%eth0".
bool isIPv6Literal(std::string_view name)
{
    // "[]" is too short to be unwrapped and then fails as an address.
    if (name.size() > 2 && name.front() == '[' && name.back() == ']')
        name = name.substr(1, name.size() - 2);
    // inet_pton() does not accept a zone, so the part from "%" on is cut off before parsing; the
    // zone need only be non-empty, which refuses "fe80::1%". Without a "%" percent is npos and
    // substr() takes the whole name.
    const size_t percent = name.find('%');
    if (percent != std::string_view::npos && percent + 1 == name.size())
        return false;
    in6_addr address;
    return inet_pton(AF_INET6, std::string(name.substr(0, percent)).c_str(), &address) == 1;
}

}  // namespace

ServerNameProblem checkServerName(std::string_view utf8Name)
{
    if (utf8Name.empty())
        return ServerNameProblem::Empty;
    if (utf8Name.find(';') != std::string_view::npos)
        return ServerNameProblem::HasSeparator;
    if (hasSpaceOrControl(utf8Name))
        return ServerNameProblem::HasSpaceOrControl;
    if (looksLikeIPv6(utf8Name) && !isIPv6Literal(utf8Name))
        return ServerNameProblem::BadIPv6Address;
    if (utf8Name.size() > kMaxServerNameBytes)
        return ServerNameProblem::TooLong;
    return ServerNameProblem::None;
}

}  // namespace velunor
