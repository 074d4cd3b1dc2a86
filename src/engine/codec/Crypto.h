#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/codec/Bytes.h"

namespace engine::codec {

// Ciphers, digests and randomness on OpenSSL's EVP interfaces. Failures throw CryptoError; a key, IV or
// parameter of the wrong size is a caller's mistake and throws std::invalid_argument.
class Crypto {
public:
    static constexpr std::size_t AesKeySize = 16;
    static constexpr std::size_t AesBlockSize = 16;

    // AES-128-CBC with PKCS#7 padding over the whole input; the output is a whole number of blocks, at
    // least one.
    static Bytes Aes128CbcEncrypt(ByteSpan key, ByteSpan iv, ByteSpan plaintext);
    // Throws CryptoError when the input is not a whole number of blocks or its padding does not check
    // (which is also what a wrong key most often gives).
    static Bytes Aes128CbcDecrypt(ByteSpan key, ByteSpan iv, ByteSpan ciphertext);

    // PBKDF2 with HMAC-SHA1.
    static Bytes Pbkdf2HmacSha1(ByteSpan password, ByteSpan salt, int iterations, std::size_t length);

    static std::array<std::uint8_t, 32> Sha256(ByteSpan data);
    static std::array<std::uint8_t, 16> Md5(ByteSpan data);
    // MD5 as 32 lowercase hexadecimal digits.
    static std::string Md5Hex(ByteSpan data);

    // Cryptographically strong random bytes.
    static Bytes RandomBytes(std::size_t count);

    static std::string ToHexLower(ByteSpan data);
};

}  // namespace engine::codec
