/*
 * Checks how shop rows become cell data, and two things shown around them: the mapping between tab
 * names and shop types, and the sale badge. The fixture loads small item, group and currency
 * tables before each test, and the tests then build rows against a fixed time and the player's
 * shop record. Sale rows and first-time bonus state are set by the ruby test itself just before it
 * builds a pack, since the data is worked out once, in the constructor.
 */
#include "shop/shop/ShopCellData.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "masterdata/ItemMaster.h"
#include "masterdata/testing/MasterRows.h"
#include "masterdata/testing/ShopRows.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "shop/shop/ShopCellSale.h"
#include "shop/shop/ShopModel.h"
#include "shop/shop/ShopTypeTab.h"
#include "shop/testing/RewardFixture.h"

namespace {

using masterdata::testing::CurrencyRow;
using masterdata::testing::ItemRow;
using masterdata::testing::ShopGroupRow;
using masterdata::testing::ShopRow;
using masterdata::testing::ShopSaleRow;
using playerdata_testing::Master;
using playerdata_testing::Table;

// A fixed time lets the cases place dates exactly on a boundary or one second to either side of
// it.
constexpr int64_t kNow = 1'700'000'000;

// The first five entries are used in both directions, so they have to stay at the front and keep
// their names; the rest only test reading a name.
TEST(ShopTypeTabTest, NamesAndTypesMapBothWays) {
    const struct {
        std::optional<std::string_view> name;
        ShopType type;
    } names[] = {{"LimitedPackage", ShopType::Limited}, {"Ruby", ShopType::Ruby},
                 {"Booster", ShopType::Booster},        {"Heart", ShopType::Heart},
                 {"Recycle", ShopType::Recycle},        {"ruby", ShopType::Booster},
                 {"", ShopType::Booster},               {std::nullopt, ShopType::Booster}};
    // Names have to match exactly: lower-case "ruby", an empty name and a missing one all fall
    // back to Booster.
    for (const auto& c : names) EXPECT_EQ(ShopTypeTab::NameToType(c.name), c.type) << c.name.value_or("none");
    // The first five are the tabs' own names.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(ShopTypeTab::TypeToName(names[i].type), *names[i].name);
    // 0 and 9 are not tabs, one below and one above the known values.
    EXPECT_EQ(ShopTypeTab::TypeToName(static_cast<ShopType>(0)), "Booster");
    EXPECT_EQ(ShopTypeTab::TypeToName(static_cast<ShopType>(9)), "Booster");
    // The model names an unknown tab the other way.
    EXPECT_EQ(ShopModel::TabTypeToName(static_cast<ShopType>(0)), "LimitedPackage");
    EXPECT_EQ(ShopModel::TabTypeToName(static_cast<ShopType>(9)), "LimitedPackage");
    EXPECT_EQ(ShopModel::TabTypeToName(ShopType::Heart), "Heart");
}

// Shop rows over their master tables, read at a fixed server time.
class ShopCellDataTest : public shop_testing::RewardFixture {
protected:
    // Runs before each test, so a table changed by one test does not reach the next.
    void SetUp() override {
        RewardFixture::SetUp();
        // Type 4 stands for Booster and 5 for Material, as the expected items below show;
        // item_number is the number that ends up in the item data, not the row's id.
        Master().Item = Table<ItemMaster>({ItemRow{.id = 401, .item_type = 4, .item_number = 1},
                                           ItemRow{.id = 402, .item_type = 4, .item_number = 2},
                                           ItemRow{.id = 301, .item_type = 5, .item_number = 1}});
        // Group 7 has its two rows on either side of group 8's, so a lookup that took only
        // neighbouring rows, or every row, would fail.
        Master().ShopGroup = Table<ShopGroupMaster>(
            {ShopGroupRow{.id = 1, .shop_group_id = 7, .reward_item_id = 402, .reward_count = 2},
             ShopGroupRow{.id = 2, .shop_group_id = 8, .reward_item_id = 401, .reward_count = 3},
             ShopGroupRow{.id = 3, .shop_group_id = 7, .reward_item_id = 301, .reward_count = 5}});
        // The first pack has paid rubies only; the second has 10 free ones of its own, which shows
        // that a bonus is added to them and does not replace them.
        Master().Currency = Table<CurrencyMaster>({CurrencyRow{.id = 1, .product_id = "pack_100", .paid = 100,
                                                               .total = 100},
                                                   CurrencyRow{.id = 2, .product_id = "pack_90", .paid = 80,
                                                               .free = 10, .total = 90}});
    }
    // A reference to the player's own record, so changes made through it count for the next pack
    // built.
    static ShopSave& Shop() { return *User().Shop; }
    // Builds the pack anew on each call, so it sees the tables and the record as they are then.
    // The shop id stays 11 whichever currency is asked for, and the sale rows refer to that id.
    static ShopCellData::RubyCellData Pack(int32_t currency = 1) {
        return ShopCellData(ShopRow{.id = 11, .currency_id = currency, .shop_type = 2, .resource_id = "ruby_a"},
                            Shop(), kNow)
            .RubyData;
    }
};

// Covers the two types that read the shop group: a package takes all of its entries, a booster the
// first one.
TEST_F(ShopCellDataTest, PackagesAndBoostersTakeTheirItemsFromTheShopGroup) {
    const ShopCellData package(ShopRow{.id = 4, .setting_price = 200, .shop_type = 1, .shop_group_id = 7,
                                       .purchase_limit = 3, .resource_id = "shop_limited_1",
                                       .close_date = kNow - 60},
                               Shop(), kNow);
    EXPECT_EQ(package.Type, ShopType::Limited);
    EXPECT_EQ(package.PackageData.ShopId, 4);
    EXPECT_EQ(package.PackageData.DisplayDuration, -60) << "closed: negative, and still a row";
    EXPECT_EQ(package.PackageData.PurchaseLimitCount, 3);
    EXPECT_EQ(package.PackageData.Price, 200);
    EXPECT_EQ(package.PackageData.ResourceId, "shop_limited_1");
    // Entries come in table order with the count of the group row: item 402 becomes booster number
    // 2, twice, and item 301 material number 1, five times.
    EXPECT_EQ(package.PackageData.Items,
              (std::vector<ItemData>{{ItemType::Booster, 2, 2}, {ItemType::Material, 1, 5}}));

    const ShopCellData booster(
        ShopRow{.id = 2, .setting_price = 30, .shop_type = 3, .shop_group_id = 8, .resource_id = "b"}, Shop(),
        kNow);
    EXPECT_EQ(booster.Type, ShopType::Booster);
    EXPECT_EQ(booster.BoosterData.Item, (ItemData{ItemType::Booster, 1, 3}));
    EXPECT_EQ(booster.BoosterData.Price, 30);

    // None of these types has a record to fill, so the constructor leaves Type at its zero
    // default.
    for (int32_t type : {0, 4, 5, 6}) {
        const ShopCellData other(ShopRow{.id = 3, .shop_type = type}, Shop(), kNow);
        EXPECT_EQ(static_cast<int32_t>(other.Type), 0) << type;
    }
}

// Each case sets the sale table, the end of the first-time bonus and the products already bought
// once, then builds the same pack of 100 rubies. As that pack has no free rubies of its own, the
// expected free count is the bonus alone.
TEST_F(ShopCellDataTest, ARubyPackTakesTheFirstTimeBonusOrItsFirstSaleRow) {
    struct Case {
        const char* name;
        std::vector<ShopSaleMaster> sales;
        int64_t firstSaleFinishedAt;
        std::vector<std::string> purchasedFirst;
        bool isSale;
        int32_t percentage;
        int32_t freeRuby;
    };
    // An end time of 0 lies long before kNow and so switches the first-time bonus off, which
    // leaves the sale rows to decide. Sales are tried on both edge seconds, as open and close
    // dates both count, and the bonus on its last second. Where bonus and sale overlap, 100 rather
    // than 20 or 120 is expected, since the two do not add up.
    const Case cases[] = {
        {"no sale", {}, 0, {}, false, 0, 0},
        {"a 20% sale", {ShopSaleRow{.id = 1, .shop_id = 11, .percentage = 20, .open_date = 0,
                                    .close_date = 2'000'000'000}}, 0, {}, true, 20, 20},
        {"on its open second", {ShopSaleRow{.id = 1, .shop_id = 11, .percentage = 20, .open_date = kNow,
                                            .close_date = kNow + 10}}, 0, {}, true, 20, 20},
        {"on its close second", {ShopSaleRow{.id = 1, .shop_id = 11, .percentage = 20, .open_date = 0,
                                             .close_date = kNow}}, 0, {}, true, 20, 20},
        {"a second after it", {ShopSaleRow{.id = 1, .shop_id = 11, .percentage = 20, .open_date = 0,
                                           .close_date = kNow - 1}}, 0, {}, false, 0, 0},
        {"a closed first row hides an open later one",
         {ShopSaleRow{.id = 1, .shop_id = 11, .percentage = 20, .open_date = 0, .close_date = kNow - 1},
          ShopSaleRow{.id = 2, .shop_id = 11, .percentage = 50, .open_date = 0, .close_date = kNow + 1}},
         0, {}, false, 0, 0},
        {"another pack's sale", {ShopSaleRow{.id = 1, .shop_id = 12, .percentage = 20, .open_date = 0,
                                             .close_date = kNow + 1}}, 0, {}, false, 0, 0},
        {"the first-time bonus", {}, kNow + 1, {}, true, 100, 100},
        {"the bonus's last second", {}, kNow, {}, true, 100, 100},
        {"the bonus over a sale", {ShopSaleRow{.id = 1, .shop_id = 11, .percentage = 20, .open_date = 0,
                                               .close_date = kNow + 1}}, kNow, {}, true, 100, 100},
        {"the bonus ended", {}, kNow - 1, {}, false, 0, 0},
        {"the bonus used up", {}, kNow + 1, {"pack_100"}, false, 0, 0},
        {"another pack's bonus used up", {}, kNow + 1, {"pack_90"}, true, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three settings are replaced in every round, so no case depends on the one before it.
        Master().ShopSale = Table<ShopSaleMaster>(c.sales);
        Shop().SetFirstSaleFinishedAt(c.firstSaleFinishedAt);
        Shop().SetPurchasedFirstProducts(c.purchasedFirst);
        const ShopCellData::RubyCellData pack = Pack();
        EXPECT_EQ(pack.ShopId, 11);
        EXPECT_EQ(pack.RubyId, 1);
        EXPECT_EQ(pack.ProductId, "pack_100");
        EXPECT_EQ(pack.ResourceId, "ruby_a");
        EXPECT_EQ(pack.IsSale, c.isSale);
        EXPECT_EQ(pack.SalePercentage, c.percentage);
        EXPECT_EQ(pack.PaidRuby, 100);
        EXPECT_EQ(pack.FreeRuby, c.freeRuby);
        EXPECT_EQ(pack.TotalRuby, 100) << "the currency row's total whatever the sale";
    }

    // The raised total is rounded up: 90 at 15% is 103.5, so 14 more on top of the row's 10 free.
    Master().ShopSale =
        Table<ShopSaleMaster>({ShopSaleRow{.id = 1, .shop_id = 11, .percentage = 15, .close_date = kNow}});
    // This pack sells pack_90, which the last case above left marked as bought. That matters: the
    // first-time bonus is still running until kNow + 1 and would otherwise go before the sale and
    // give 100 free. A new last case has to keep this or reset the record here.
    EXPECT_EQ(Pack(2).FreeRuby, 24);
}

// The badge is built by hand from bare objects instead of the cell's template, so only
// ShopCellSale is under test.
TEST_F(ShopCellDataTest, TheSaleBadgeSizesItsBackgroundByTheDigitsOfThePacksTotal) {
    engine::GameObject& root = GetEngine().CreateObject("Badge", &Stack().GetTransform());
    auto background = [&](const char* name, float x) -> engine::GameObject& {
        engine::GameObject& object = GetEngine().CreateObject(name, &root.GetTransform());
        engine::RectTransform::Ensure(object).SetAnchoredPosition({x, 0});
        return object;
    };
    // Three different offsets, so the label's x tells which background it was moved to.
    engine::GameObject& digits2 = background("Digits2", -20);
    engine::GameObject& digits3 = background("Digits3", 0);
    engine::GameObject& digits4 = background("Digits4", 20);
    engine::GameObject& label = GetEngine().CreateObject("SaleAmount", &root.GetTransform());
    // A height none of the backgrounds has, which would show if the label took over their y as
    // well.
    engine::RectTransform::Ensure(label).SetAnchoredPosition({0, 7});
    engine::Text& text = label.AddComponent<engine::Text>();
    ShopCellSale& sale = root.AddComponent<ShopCellSale>(ShopCellSale::Parts{&digits2, &digits3, &digits4, &text});
    // Adding the component is enough to hide all three; no amount has been set yet.
    EXPECT_FALSE(digits2.ActiveSelf() || digits3.ActiveSelf() || digits4.ActiveSelf()) << "hidden at wake";

    struct Case {
        int32_t amount;
        int32_t percentage;
        engine::GameObject* shown;
        const char* text;
    };
    // The background follows the digits of the plain total, not of the number shown: 90 at 20%
    // reads 108 but keeps the two-digit one. 10, 100, 999 and 1000 test the edges of the ranges.
    // Everything outside two and three digits takes the widest background, including 5, 0 and -3.
    const Case cases[] = {{90, 20, &digits2, "108"},  {10, 0, &digits2, "10"},    {100, 20, &digits3, "120"},
                          {999, 0, &digits3, "999"},  {1000, 20, &digits4, "1200"}, {5, 20, &digits4, "6"},
                          {0, 20, &digits4, "0"},     {-3, 0, &digits4, "-3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // The same badge is used for all cases, so each call also has to hide the background of
        // the one before.
        sale.SetSaleAmount(c.amount, c.percentage);
        for (engine::GameObject* object : {&digits2, &digits3, &digits4})
            EXPECT_EQ(object->ActiveSelf(), object == c.shown) << object->Name();
        EXPECT_EQ(text.GetText(), c.text);
        const engine::Vector2 at = engine::RectTransform::Of(label)->AnchoredPosition();
        EXPECT_EQ(at.x, engine::RectTransform::Of(*c.shown)->AnchoredPosition().x);
        EXPECT_EQ(at.y, 7) << "its own height kept";
    }
}

}  // namespace
