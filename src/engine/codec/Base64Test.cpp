/*
 * Checks Base64 against fixed pairs, a round trip over every byte value and a list of malformed
 * texts.
 */
#include "engine/codec/Base64.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/codec/CodecError.h"

namespace engine::codec {
namespace {

TEST(Base64Test, EncodesAndDecodesPublishedVectors) {
    // Lengths 0 to 6 cover every remainder modulo 3, and so no, one and two padding characters.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(AsBytes(plain)), encoded);
        const Bytes decoded = Base64::Decode(encoded);
        EXPECT_EQ(std::string(decoded.begin(), decoded.end()), plain);
    }
}

TEST(Base64Test, EveryByteValueRoundTripsWithoutLineBreaks) {
    Bytes all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
    for (int repeat = 0; repeat < 4; ++repeat) all.insert(all.end(), all.begin(), all.begin() + 256);
    const std::string text = Base64::Encode(all);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    EXPECT_NE(text.find('+'), std::string::npos);
    EXPECT_NE(text.find('/'), std::string::npos);
    EXPECT_EQ(Base64::Decode(text), all);
}

TEST(Base64Test, MalformedTextFails) {
    // Texts of three or five characters fail on length, the others on a character. In "Z===" at
    // most two places count as padding, so the '=' at index 1 is looked up and refused, as is the
    // one at index 2 of "Zg==Zg==", which is not in the last group.
    const char* cases[] = {"Zg=",  "Zm9",  "Zm9v\n", "Zm 9v",    "Zm9*", "Zm-_",
                           "Z===", "====", "=Zg=",   "Zg==Zg==", "Zm=v"};
    for (const char* text : cases) EXPECT_THROW(Base64::Decode(text), Base64Error) << text;
}

}  // namespace
}  // namespace engine::codec
