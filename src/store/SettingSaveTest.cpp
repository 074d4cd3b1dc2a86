/*
 * Checks how SettingSave is stored as a MessagePack array and read back when the array is shorter,
 * longer or holds the wrong kind of value. The stored forms are given as JSON and converted to
 * MessagePack before decoding.
 */
#include "store/SettingSave.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/codec/JsonConverter.h"
#include "engine/codec/Serializer.h"
#include "engine/testing/ByteLiterals.h"
#include "store/StoreFixture.h"

namespace {

using engine::codec::JsonConverter;
using engine::codec::Serializer;
using engine::testing::Hex;

class SettingSaveTest : public store_testing::StoreFixture {};

TEST_F(SettingSaveTest, ANewRecordIsTheArrayOfTwoFullVolumes) {
    EXPECT_EQ(Serializer::Serialize(SettingSave{}), Hex({0x92, 0x64, 0x64}));
    EXPECT_EQ(Serializer::Serialize(std::shared_ptr<SettingSave>()), Hex({0xc0}));
}

TEST_F(SettingSaveTest, ElementsReadByPositionWithZeroForMissingOnes) {
    // Missing elements read as 0, extra ones are skipped whatever their nesting, and values
    // outside 0 to 100 come through unchanged.
    const struct {
        const char* stored;
        SettingSave expected;
    } cases[] = {
        {"[40, 0]", {40, 0}},
        {"[40]", {40, 0}},
        {"[]", {0, 0}},
        {"[40, 60, 7]", {40, 60}},
        {"[40, 60, {\"later\": [1, [2, 3]]}, null]", {40, 60}},
        {"[-5, 250]", {-5, 250}},
    };
    for (const auto& c : cases) {
        const SettingSave read = Serializer::Deserialize<SettingSave>(JsonConverter::ToMessagePack(c.stored));
        EXPECT_EQ(read, c.expected) << c.stored;
    }
    EXPECT_EQ(Serializer::Deserialize<std::shared_ptr<SettingSave>>(Hex({0xc0})), nullptr);
    // Held by value, as inside the user save, nil is a new record with full volumes.
    EXPECT_EQ(Serializer::Deserialize<SettingSave>(Hex({0xc0})), SettingSave{});
}

TEST_F(SettingSaveTest, AVolumeThatIsNotA32BitIntegerIsADecodingError) {
    // 2147483648 is one above the 32-bit maximum. A null element is an error although a missing
    // one reads as 0, and the last two are no arrays at all.
    for (const char* stored : {"[40.5]", "[\"40\"]", "[null]", "[2147483648]", "{\"0\": 40}", "40"}) {
        EXPECT_THROW(Serializer::Deserialize<SettingSave>(JsonConverter::ToMessagePack(stored)),
                     engine::codec::DecodeError)
            << stored;
    }
}

}  // namespace
