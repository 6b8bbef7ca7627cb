#pragma once
// Which host names the server list can hold: at most the 253 characters of a whole DNS name
// (counted in UTF-8 bytes, as the profile stores it). The stored list text separates names
// with ";", which a name therefore cannot contain. Nor can it hold a line break, since the profile keeps a value to its first line; host names
// have no blanks or control characters at all. A server may also be given by address: IPv4
// dotted, IPv6 with or without brackets ("2001:db8::1", "[2001:db8::1]"); a colon or a bracket
// marks an IPv6 address, which must then be one (a port cannot be given).
#include <string_view>

namespace velunor {

constexpr size_t kMaxServerNameBytes = 253;

enum class ServerNameProblem { None, Empty, TooLong, HasSeparator, HasSpaceOrControl, BadIPv6Address };

ServerNameProblem checkServerName(std::string_view utf8Name);

}  // namespace velunor
