/*
 * Pins the bytes of a serialized item row, so that a changed column name, order or integer width
 * shows up.
 */
#include "masterdata/ItemMaster.h"

#include <gtest/gtest.h>

#include "engine/codec/Serializer.h"
#include "engine/testing/ByteLiterals.h"
#include "masterdata/testing/MasterRowFixture.h"

namespace {

using engine::testing::Hex;

class ItemMasterTest : public masterdata::testing::MasterRowFixture {};

TEST_F(ItemMasterTest, WritesFixstrKeysAndShortestIntegers) {
    const ItemMaster row(1, 4, 2);
    // 0x83 opens a map of three pairs; 0xa2, 0xa9 and 0xab announce keys of 2, 9 and 11 bytes, and
    // the values 1, 4 and 2 take one byte each.
    EXPECT_EQ(engine::codec::Serializer::Serialize(row),
              Hex({0x83, 0xa2, 0x69, 0x64, 0x01, 0xa9, 0x69, 0x74, 0x65, 0x6d, 0x5f, 0x74, 0x79, 0x70, 0x65,
                   0x04, 0xab, 0x69, 0x74, 0x65, 0x6d, 0x5f, 0x6e, 0x75, 0x6d, 0x62, 0x65, 0x72, 0x02}));
}

}  // namespace
