/*
 * Converts between address text, system socket addresses and the sockaddr_storage kept inside.
 * Callers get an address from parse or fromSocketAddress, which accept nothing but AF_INET and
 * AF_INET6, so the other methods can take a family that is not AF_INET as IPv6. The port is held
 * at 0 and filled in only on the copy that withPort returns.
 */
#include "core/nettime/NetAddress.h"

#include <arpa/inet.h>
#include <net/if.h>

#include <charconv>
#include <cstring>

namespace velunor {
namespace {

// A zone after "%": an interface name or its number.
std::optional<uint32_t> zoneIndex(std::string_view zone)
{
    // The whole zone must be digits to count as a number: "2" gives 2, while "eth0", or a number
    // too large for 32 bits, is looked up as an interface name.
    uint32_t index = 0;
    const auto [end, error] = std::from_chars(zone.data(), zone.data() + zone.size(), index);
    if (error == std::errc() && end == zone.data() + zone.size())
        return index;
    const std::string name(zone);
    index = if_nametoindex(name.c_str());
    return index != 0 ? std::optional(index) : std::nullopt;
}

}  // namespace

std::optional<NetAddress> NetAddress::parse(std::string_view text)
{
    NetAddress parsed;
    const std::string plain(text);
    auto* v4 = reinterpret_cast<sockaddr_in*>(&parsed.address_);
    if (inet_pton(AF_INET, plain.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        return parsed;
    }
    if (text.size() > 2 && text.front() == '[' && text.back() == ']')
        text = text.substr(1, text.size() - 2);
    const size_t percent = text.find('%');
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&parsed.address_);
    if (inet_pton(AF_INET6, std::string(text.substr(0, percent)).c_str(), &v6->sin6_addr) != 1)
        return std::nullopt;
    if (percent != std::string_view::npos) {
        const std::optional<uint32_t> zone = zoneIndex(text.substr(percent + 1));
        if (!zone)
            return std::nullopt;
        v6->sin6_scope_id = *zone;
    }
    v6->sin6_family = AF_INET6;
    return parsed;
}

std::optional<NetAddress> NetAddress::fromSocketAddress(const sockaddr* address)
{
    if (!address || (address->sa_family != AF_INET && address->sa_family != AF_INET6))
        return std::nullopt;
    NetAddress copy;
    // Copies no more than the family's own structure, as the source may be that short; the rest
    // stays zero.
    std::memcpy(&copy.address_, address, address->sa_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6));
    reinterpret_cast<sockaddr_in*>(&copy.address_)->sin_port = 0;  // same place in both families
    return copy;
}

// The zone is left out: fe80::1%2 gives "fe80::1", so two unequal addresses can share a text.
std::string NetAddress::text() const
{
    char buffer[INET6_ADDRSTRLEN] = {};
    if (family() == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(&address_)->sin_addr, buffer, sizeof buffer);
    else
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(&address_)->sin6_addr, buffer, sizeof buffer);
    return buffer;
}

sockaddr_storage NetAddress::withPort(uint16_t port) const
{
    sockaddr_storage to = address_;
    reinterpret_cast<sockaddr_in*>(&to)->sin_port = htons(port);
    return to;
}

socklen_t NetAddress::length() const { return family() == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6); }

bool NetAddress::operator==(const NetAddress& other) const
{
    if (family() != other.family())
        return false;
    if (family() == AF_INET)
        return reinterpret_cast<const sockaddr_in*>(&address_)->sin_addr.s_addr ==
               reinterpret_cast<const sockaddr_in*>(&other.address_)->sin_addr.s_addr;
    const auto* a = reinterpret_cast<const sockaddr_in6*>(&address_);
    const auto* b = reinterpret_cast<const sockaddr_in6*>(&other.address_);
    // The same link-local address on two interfaces can belong to two hosts, so the zone counts
    // too.
    return std::memcmp(&a->sin6_addr, &b->sin6_addr, sizeof a->sin6_addr) == 0 && a->sin6_scope_id == b->sin6_scope_id;
}

}  // namespace velunor
