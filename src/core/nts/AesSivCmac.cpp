/*
 * Wraps one GnuTLS AEAD handle, which the constructor makes from the key and the destructor frees.
 * seal and open share it, and both return nothing when it is null or when GnuTLS reports an error,
 * so a failed construction shows up at the first use.
 */
#include "core/nts/AesSivCmac.h"

#include <gnutls/crypto.h>
#include <gnutls/gnutls.h>

namespace velunor {

AesSivCmac::AesSivCmac(const std::array<uint8_t, kNtsKeySize>& key)
{
    gnutls_datum_t datum{const_cast<unsigned char*>(key.data()), static_cast<unsigned>(key.size())};
    // On failure the handle is set back to null, which is what seal, open and the destructor test.
    if (gnutls_aead_cipher_init(&handle_, GNUTLS_CIPHER_AES_128_SIV, &datum) < 0)
        handle_ = nullptr;
}

AesSivCmac::~AesSivCmac()
{
    if (handle_)
        gnutls_aead_cipher_deinit(handle_);
}

std::optional<std::vector<uint8_t>> AesSivCmac::seal(std::span<const uint8_t> nonce,
                                                     std::span<const uint8_t> associated,
                                                     std::span<const uint8_t> plaintext) const
{
    std::vector<uint8_t> sealed(plaintext.size() + kAesSivTagSize);
    // length goes in as the room in the buffer and comes back as the bytes written.
    size_t length = sealed.size();
    if (!handle_ || gnutls_aead_cipher_encrypt(handle_, nonce.data(), nonce.size(), associated.data(),
                                               associated.size(), kAesSivTagSize, plaintext.data(), plaintext.size(),
                                               sealed.data(), &length) < 0)
        return std::nullopt;
    sealed.resize(length);
    return sealed;
}

std::optional<std::vector<uint8_t>> AesSivCmac::open(std::span<const uint8_t> nonce,
                                                     std::span<const uint8_t> associated,
                                                     std::span<const uint8_t> ciphertext) const
{
    // 16 bytes exactly is a tag around an empty plaintext, so success shows in the optional and
    // not in the size of the result.
    if (ciphertext.size() < kAesSivTagSize)
        return std::nullopt;
    std::vector<uint8_t> plain(ciphertext.size());
    size_t length = plain.size();
    if (!handle_ || gnutls_aead_cipher_decrypt(handle_, nonce.data(), nonce.size(), associated.data(),
                                               associated.size(), kAesSivTagSize, ciphertext.data(),
                                               ciphertext.size(), plain.data(), &length) < 0)
        return std::nullopt;
    plain.resize(length);
    return plain;
}

}  // namespace velunor
