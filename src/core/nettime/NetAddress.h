#pragma once
// The IPv4 or IPv6 address of a server: what a literal in the server list or a name lookup gives,
// and the socket address a query is sent to.
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velunor {

class NetAddress {
public:
    // "192.0.2.7", "2001:db8::1", "[2001:db8::1]" or "fe80::1%eth0"; none for anything else, a
    // host name among them.
    static std::optional<NetAddress> parse(std::string_view text);
    // An AF_INET or AF_INET6 socket address as getaddrinfo or getifaddrs gives it; none for others.
    static std::optional<NetAddress> fromSocketAddress(const sockaddr* address);

    int family() const { return address_.ss_family; }
    // The address alone, without brackets or port: "192.0.2.7", "2001:db8::1".
    std::string text() const;
    // Where to send to: this address on that port.
    sockaddr_storage withPort(uint16_t port) const;
    socklen_t length() const;
    const sockaddr* socketAddress() const { return reinterpret_cast<const sockaddr*>(&address_); }

    bool operator==(const NetAddress& other) const;

private:
    NetAddress() = default;

    sockaddr_storage address_{};  // port 0
};

}  // namespace velunor
