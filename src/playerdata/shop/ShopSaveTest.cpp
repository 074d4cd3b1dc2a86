/*
 * Checks the shop record in two ways: one test sets and reads it directly, the other decodes it
 * from saved bytes through the save fixture, since no setter can put a package count at its limit.
 */
#include "playerdata/shop/ShopSave.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/testing/ByteLiterals.h"
#include "playerdata/testing/SaveRecordFixture.h"

namespace {

TEST(ShopSaveTest, PackagesCountHereAndTheFirstBonusFollowsTheServersList) {
    ShopSave shop;
    EXPECT_EQ(shop.GetPackagePurchasedCount(12), 0);
    shop.AddPackagePurchasedCount(12);
    shop.AddPackagePurchasedCount(12);
    EXPECT_EQ(shop.GetPackagePurchasedCount(12), 2);

    EXPECT_TRUE(shop.IsFirstSale("ruby_100"));
    shop.SetPurchasedFirstProducts({"ruby_100"});
    EXPECT_FALSE(shop.IsFirstSale("ruby_100"));
    // Shares its opening characters with the listed id, so this shows that ids are compared whole.
    EXPECT_TRUE(shop.IsFirstSale("ruby_1000"));
    // The setter replaces the list instead of adding to it, so an empty one makes the product a
    // first sale again.
    shop.SetPurchasedFirstProducts({});
    EXPECT_TRUE(shop.IsFirstSale("ruby_100"));

    shop.SetFirstSaleFinishedAt(1700000000);
    shop.SetPurchasedSaleProducts({{3, "ruby_500"}});
    EXPECT_EQ(shop.FirstSaleFinishedAt(), 1700000000);
    EXPECT_EQ(*shop.PurchasedSaleProducts().get(3), "ruby_500");
    EXPECT_EQ(shop.GetPackagePurchasedCount(12), 2);  // the home reply leaves the device's counts alone
}

class ShopSaveFormTest : public playerdata::testing::SaveRecordFixture {};

TEST_F(ShopSaveFormTest, APurchaseCountAtTheTopOfItsRangeStaysThere) {
    // [[], {12: 2147483647}, {}, 0]
    auto shop = Read<ShopSave>(
        engine::testing::Hex({0x94, 0x90, 0x81, 0x0c, 0xd2, 0x7f, 0xff, 0xff, 0xff, 0x80, 0x00}));
    // Makes sure the limit really was decoded; the next purchase would otherwise not test
    // saturation.
    ASSERT_EQ(shop.GetPackagePurchasedCount(12), std::numeric_limits<int32_t>::max());
    shop.AddPackagePurchasedCount(12);
    EXPECT_EQ(shop.GetPackagePurchasedCount(12), std::numeric_limits<int32_t>::max());
}

}  // namespace
