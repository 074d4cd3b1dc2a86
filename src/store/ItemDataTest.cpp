/*
 * Checks that emptiness follows the count alone: a booster with count 0 is empty, while a count of
 * -1 without a kind is not.
 */
#include "store/ItemData.h"

#include <gtest/gtest.h>

namespace {

TEST(ItemDataTest, OnlyTheCountDecidesWhetherAnItemIsEmpty) {
    EXPECT_TRUE(ItemData::Empty.IsEmpty());
    EXPECT_EQ(ItemData::Empty, ItemData());
    EXPECT_EQ(ItemData::Empty.TypeInt(), 0);
    EXPECT_TRUE(ItemData(ItemType::Booster, 2, 0).IsEmpty());
    EXPECT_FALSE(ItemData(ItemType{}, 0, -1).IsEmpty());
    EXPECT_EQ(ItemData(ItemType::DecoProduction, 7, 1).TypeInt(), 10);
}

}  // namespace
