/*
 * Wraps OpenSSL's AES-128-CBC, PBKDF2, digest and random calls in functions that take byte spans
 * and return owned results. Sizes are checked before the cipher calls because OpenSSL takes the
 * key and IV as bare pointers and the input length as an int. Each encryption or decryption makes
 * its own context, which its smart pointer frees on every exit. A failed OpenSSL call ends in
 * CryptoError, in most cases through ThrowOpenSsl.
 */
#include "engine/codec/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>
#include <stdexcept>

#include "engine/codec/CodecError.h"

namespace engine::codec {

namespace {

[[noreturn]] void ThrowOpenSsl(const char* what) {
    // Takes the earliest error of this thread's OpenSSL queue, then empties the queue so that
    // leftovers are not reported for a later, unrelated failure. With nothing queued, the message
    // only names the call that failed.
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    std::string message = std::string(what) + " failed";
    if (code != 0) {
        char text[256];
        ERR_error_string_n(code, text, sizeof(text));
        message += std::string(": ") + text;
    }
    throw CryptoError(message);
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext NewCipherContext() {
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context) ThrowOpenSsl("EVP_CIPHER_CTX_new");
    return context;
}

void CheckKeyAndIv(ByteSpan key, ByteSpan iv) {
    if (key.size() != Crypto::AesKeySize) throw std::invalid_argument("AES-128 needs a 16-byte key");
    if (iv.size() != Crypto::AesBlockSize) throw std::invalid_argument("AES-CBC needs a 16-byte IV");
}

// Leaves one block of headroom below INT_MAX, since OpenSSL reports output lengths as int and
// padded output can exceed the input by up to a block.
int CheckedLength(std::size_t size) {
    if (size > static_cast<std::size_t>(INT_MAX - static_cast<int>(Crypto::AesBlockSize)))
        throw std::invalid_argument("input too large for one cipher call");
    return static_cast<int>(size);
}

// N must be the digest size of md: EVP_Digest writes that many bytes into out, whatever N is.
template <std::size_t N>
std::array<std::uint8_t, N> Digest(const EVP_MD* md, ByteSpan data) {
    std::array<std::uint8_t, N> out{};
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &length, md, nullptr) != 1 || length != N)
        ThrowOpenSsl("EVP_Digest");
    return out;
}

}  // namespace

Bytes Crypto::Aes128CbcEncrypt(ByteSpan key, ByteSpan iv, ByteSpan plaintext) {
    CheckKeyAndIv(key, iv);
    const int inLength = CheckedLength(plaintext.size());
    CipherContext context = NewCipherContext();
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data()) != 1)
        ThrowOpenSsl("EVP_EncryptInit_ex");
    // Padding adds 1 to 16 bytes, so one extra block is enough. For 20 bytes, the update writes
    // one full block, the final call writes the last 4 bytes with 12 of padding, and the resize
    // cuts the 36-byte buffer to 32.
    Bytes out(plaintext.size() + AesBlockSize);
    int written = 0;
    if (EVP_EncryptUpdate(context.get(), out.data(), &written, plaintext.data(), inLength) != 1)
        ThrowOpenSsl("EVP_EncryptUpdate");
    int final = 0;
    if (EVP_EncryptFinal_ex(context.get(), out.data() + written, &final) != 1)
        ThrowOpenSsl("EVP_EncryptFinal_ex");
    out.resize(static_cast<std::size_t>(written + final));
    return out;
}

Bytes Crypto::Aes128CbcDecrypt(ByteSpan key, ByteSpan iv, ByteSpan ciphertext) {
    CheckKeyAndIv(key, iv);
    // The ciphertext's length is a property of the data, so it gives CryptoError and not the
    // std::invalid_argument of a wrong key size.
    if (ciphertext.empty() || ciphertext.size() % AesBlockSize != 0)
        throw CryptoError("ciphertext is not a whole number of AES blocks");
    const int inLength = CheckedLength(ciphertext.size());
    CipherContext context = NewCipherContext();
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data()) != 1)
        ThrowOpenSsl("EVP_DecryptInit_ex");
    Bytes out(ciphertext.size() + AesBlockSize);
    int written = 0;
    // The update holds back the last block until the final call can check and strip its padding:
    // 32 bytes of ciphertext give 16 here and 0 to 15 from the final call.
    if (EVP_DecryptUpdate(context.get(), out.data(), &written, ciphertext.data(), inLength) != 1)
        ThrowOpenSsl("EVP_DecryptUpdate");
    int final = 0;
    if (EVP_DecryptFinal_ex(context.get(), out.data() + written, &final) != 1) {
        // This path does not go through ThrowOpenSsl, so it must empty the error queue itself.
        ERR_clear_error();
        throw CryptoError("AES-CBC padding does not check");
    }
    out.resize(static_cast<std::size_t>(written + final));
    return out;
}

Bytes Crypto::Pbkdf2HmacSha1(ByteSpan password, ByteSpan salt, int iterations, std::size_t length) {
    if (iterations < 1) throw std::invalid_argument("PBKDF2 needs at least one iteration");
    // The lengths are narrowed to int for OpenSSL below, so anything above INT_MAX has to stop
    // here.
    if (length == 0 || length > static_cast<std::size_t>(INT_MAX))
        throw std::invalid_argument("PBKDF2 output length out of range");
    if (password.size() > static_cast<std::size_t>(INT_MAX) ||
        salt.size() > static_cast<std::size_t>(INT_MAX))
        throw std::invalid_argument("PBKDF2 input too large");
    Bytes out(length);
    // OpenSSL accepts a null pointer only with length 0, which an empty span may carry.
    static const std::uint8_t none = 0;
    if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(password.empty() ? &none : password.data()),
                          static_cast<int>(password.size()), salt.empty() ? &none : salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha1(), static_cast<int>(length),
                          out.data()) != 1)
        ThrowOpenSsl("PKCS5_PBKDF2_HMAC");
    return out;
}

std::array<std::uint8_t, 32> Crypto::Sha256(ByteSpan data) {
    return Digest<32>(EVP_sha256(), data);
}

std::array<std::uint8_t, 16> Crypto::Md5(ByteSpan data) {
    return Digest<16>(EVP_md5(), data);
}

std::string Crypto::Md5Hex(ByteSpan data) {
    return ToHexLower(Md5(data));
}

Bytes Crypto::RandomBytes(std::size_t count) {
    if (count > static_cast<std::size_t>(INT_MAX)) throw std::invalid_argument("too many random bytes");
    Bytes out(count);
    // An empty vector may have a null data pointer, so a count of 0 returns without calling
    // OpenSSL.
    if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1) ThrowOpenSsl("RAND_bytes");
    return out;
}

std::string Crypto::ToHexLower(ByteSpan data) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(data.size() * 2);
    for (std::uint8_t b : data) {
        // The high half comes first: 0x5a gives "5a".
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 0x0f]);
    }
    return text;
}

}  // namespace engine::codec
