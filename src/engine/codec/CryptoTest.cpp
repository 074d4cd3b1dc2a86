/*
 * Checks Crypto against known digest, key-derivation and cipher values, then its round trips,
 * padding and failures. Expected values are written in hexadecimal and either decoded by FromHex
 * or compared with ToHexLower output.
 */
#include "engine/codec/Crypto.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/codec/CodecError.h"

namespace engine::codec {
namespace {

// Reads two digits per byte, so "2b7e" gives 0x2b and 0x7e; a lone last digit is dropped.
Bytes FromHex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

TEST(CryptoTest, DigestsMatchPublishedValues) {
    EXPECT_EQ(Crypto::ToHexLower(Crypto::Sha256(AsBytes("abc"))),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Crypto::ToHexLower(Crypto::Sha256(AsBytes(""))),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Crypto::Md5Hex(AsBytes("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Crypto::Md5Hex(AsBytes("abc")), "900150983cd24fb0d6963f7d28e17f72");
    // Ties the two MD5 forms together: Md5Hex must equal the raw digest put through ToHexLower.
    EXPECT_EQ(Crypto::ToHexLower(Crypto::Md5(AsBytes("abc"))), Crypto::Md5Hex(AsBytes("abc")));
}

TEST(CryptoTest, Pbkdf2HmacSha1MatchesPublishedVectors) {
    struct Case {
        const char* password;
        const char* salt;
        int iterations;
        const char* derived;
    };
    // The expected value also sets the length asked for. The last one has 25 bytes, more than the
    // 20 of one SHA-1 output, so deriving it takes a second PBKDF2 block.
    const Case cases[] = {
        {"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
    };
    for (const Case& c : cases) {
        const Bytes expected = FromHex(c.derived);
        EXPECT_EQ(Crypto::Pbkdf2HmacSha1(AsBytes(c.password), AsBytes(c.salt), c.iterations, expected.size()),
                  expected)
            << c.password << " " << c.iterations;
    }
    // A shorter key is the prefix of the longer one.
    const Bytes key16 = Crypto::Pbkdf2HmacSha1(AsBytes("password"), AsBytes("salt"), 2, 16);
    EXPECT_EQ(key16, FromHex("ea6c014dc72d6f8ccd1ed92ace1d41f0"));
    // Zero iterations is refused before OpenSSL is called, hence std::invalid_argument and not
    // CryptoError.
    EXPECT_THROW(Crypto::Pbkdf2HmacSha1(AsBytes("p"), AsBytes("s"), 0, 16), std::invalid_argument);
}

TEST(CryptoTest, AesCbcMatchesThePublishedBlockAndPadsToWholeBlocks) {
    const Bytes key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    const Bytes cipher = Crypto::Aes128CbcEncrypt(key, iv, plain);
    ASSERT_EQ(cipher.size(), 48u);  // a whole padding block follows two full blocks
    // Only the first 32 bytes are compared with the known ciphertext; the third block is encrypted
    // padding, which the decryption below checks.
    EXPECT_EQ(Bytes(cipher.begin(), cipher.begin() + 32),
              FromHex("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"));
    EXPECT_EQ(Crypto::Aes128CbcDecrypt(key, iv, cipher), plain);

    // Sizes on both sides of a block boundary: 15 bytes seal to 16, 16 and 17 both to 32, and 1000
    // to (62 + 1) * 16 = 1008.
    for (std::size_t size : {0u, 1u, 15u, 16u, 17u, 1000u}) {
        const Bytes data(size, 0x5a);
        const Bytes sealed = Crypto::Aes128CbcEncrypt(key, iv, data);
        EXPECT_EQ(sealed.size(), (size / 16 + 1) * 16) << size;
        EXPECT_EQ(Crypto::Aes128CbcDecrypt(key, iv, sealed), data) << size;
    }
}

TEST(CryptoTest, DecryptionFailsOnBadPaddingAndPartialBlocks) {
    const Bytes key(16, 0x01);
    const Bytes iv(16, 0x02);
    const Bytes cipher = Crypto::Aes128CbcEncrypt(key, iv, Bytes(16, 0x33));
    // The last block is all padding (sixteen 0x10); flipping a bit of the block before it turns the
    // final padding byte into 0x11, which no padding has.
    Bytes badPadding = cipher;
    // In CBC a flipped ciphertext bit flips the same bit of the next block's plaintext, so index
    // 15 here reaches index 31, the last padding byte.
    badPadding[15] ^= 0x01;
    EXPECT_THROW(Crypto::Aes128CbcDecrypt(key, iv, badPadding), CryptoError);
    // The 31 bytes here and the empty input below are refused by the length check, before any
    // decryption.
    EXPECT_THROW(Crypto::Aes128CbcDecrypt(key, iv, Bytes(cipher.begin(), cipher.end() - 1)), CryptoError);
    EXPECT_THROW(Crypto::Aes128CbcDecrypt(key, iv, Bytes{}), CryptoError);
    EXPECT_THROW(Crypto::Aes128CbcEncrypt(Bytes(15), iv, cipher), std::invalid_argument);
    EXPECT_THROW(Crypto::Aes128CbcDecrypt(key, Bytes(8), cipher), std::invalid_argument);
}

TEST(CryptoTest, RandomBytesDifferBetweenDraws) {
    const Bytes a = Crypto::RandomBytes(16);
    const Bytes b = Crypto::RandomBytes(16);
    EXPECT_EQ(a.size(), 16u);
    // Two equal draws of 16 random bytes have a chance of 1 in 2^128, so a match points to a fault
    // and not to luck.
    EXPECT_NE(a, b);
    EXPECT_TRUE(Crypto::RandomBytes(0).empty());
}

}  // namespace
}  // namespace engine::codec
