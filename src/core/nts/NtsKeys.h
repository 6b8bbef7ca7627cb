#pragma once
// What key establishment leaves a client with: the two AES-SIV-CMAC-256 keys and the cookies the
// server can read them back from. Kept in memory only, and wiped when dropped.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace velunor {

constexpr size_t kNtsKeySize = 32;  // AEAD_AES_SIV_CMAC_256: two AES-128 keys

using NtsCookie = std::vector<uint8_t>;
// A client keeps at most this many cookies: one goes with each request, and each request asks for
// the jar to be topped up again.
constexpr size_t kNtsMaxCookies = 8;

struct NtsKeys {
    NtsKeys() = default;
    ~NtsKeys();
    NtsKeys(const NtsKeys&) = default;
    NtsKeys& operator=(const NtsKeys&) = default;

    std::array<uint8_t, kNtsKeySize> clientToServer{};
    std::array<uint8_t, kNtsKeySize> serverToClient{};
};

}  // namespace velunor
