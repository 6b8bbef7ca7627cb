#pragma once
// AEAD_AES_SIV_CMAC_256 (RFC 5297) from GnuTLS, with one block of associated data: what the NTS
// Authenticator seals and opens. The output is the 16-byte synthetic IV followed by the
// ciphertext.
#include "core/nts/NtsKeys.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

typedef struct api_aead_cipher_hd_st* gnutls_aead_cipher_hd_t;

namespace velunor {

constexpr size_t kAesSivTagSize = 16;

class AesSivCmac {
public:
    explicit AesSivCmac(const std::array<uint8_t, kNtsKeySize>& key);
    ~AesSivCmac();
    AesSivCmac(const AesSivCmac&) = delete;
    AesSivCmac& operator=(const AesSivCmac&) = delete;

    std::optional<std::vector<uint8_t>> seal(std::span<const uint8_t> nonce, std::span<const uint8_t> associated,
                                             std::span<const uint8_t> plaintext) const;
    // Nothing when the ciphertext, nonce or associated data is not what the key sealed.
    std::optional<std::vector<uint8_t>> open(std::span<const uint8_t> nonce, std::span<const uint8_t> associated,
                                             std::span<const uint8_t> ciphertext) const;

private:
    gnutls_aead_cipher_hd_t handle_ = nullptr;
};

}  // namespace velunor
