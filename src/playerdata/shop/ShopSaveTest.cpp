#include "playerdata/shop/ShopSave.h"

#include <gtest/gtest.h>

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
    EXPECT_TRUE(shop.IsFirstSale("ruby_1000"));
    shop.SetPurchasedFirstProducts({});
    EXPECT_TRUE(shop.IsFirstSale("ruby_100"));

    shop.SetFirstSaleFinishedAt(1700000000);
    shop.SetPurchasedSaleProducts({{3, "ruby_500"}});
    EXPECT_EQ(shop.FirstSaleFinishedAt(), 1700000000);
    EXPECT_EQ(*shop.PurchasedSaleProducts().get(3), "ruby_500");
    EXPECT_EQ(shop.GetPackagePurchasedCount(12), 2);  // the home reply leaves the device's counts alone
}

}  // namespace
