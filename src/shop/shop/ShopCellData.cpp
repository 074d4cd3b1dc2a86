/*
 * Turns a shop master row into the data a shop cell shows. The constructor picks a filler by the
 * row's shop type, and each filler sets Type and its own record from the joined master tables: the
 * shop group for items, the currency table for rubies. Only ruby packs also read the player's
 * record and the sale table, as their bonus depends on both.
 */
#include "shop/shop/ShopCellData.h"

#include <cmath>

#include "app/toolkit/ExtensionMethod.h"
#include "masterdata/MasterData.h"

using Tarka::Setting::MasterData;

namespace {

// Null both when the item table is not loaded and when it has no such id, so callers need just one
// check.
std::shared_ptr<const ItemMaster> ItemRow(std::int32_t id) {
    const auto& items = MasterData::Instance().Master().Item;
    return items ? items->ByID(id) : nullptr;
}

}  // namespace

ShopCellData::ShopCellData(const ShopMaster& row, const ShopSave& shop, std::int64_t now) {
    switch (static_cast<ShopType>(row.shop_type)) {
        case ShopType::Limited:
            SetAsPackageData(row, now);
            break;
        case ShopType::Ruby:
            SetAsRubyData(row, shop, now);
            break;
        case ShopType::Booster:
            SetAsBoosterData(row);
            break;
        default:
            break;
    }
}

void ShopCellData::SetAsPackageData(const ShopMaster& row, std::int64_t now) {
    Type = ShopType::Limited;
    PackageData.ShopId = row.id;
    PackageData.DisplayDuration = static_cast<std::int64_t>(row.close_date) - now;
    PackageData.PurchaseLimitCount = row.purchase_limit;
    PackageData.Price = row.setting_price;
    PackageData.ResourceId = row.resource_id.value_or("");
    for (const auto& group : MasterData::GetShopGroup(row)) {
        const auto item = ItemRow(group->reward_item_id);
        // A group entry without an item row is left out; the others keep their order.
        if (!item) continue;
        PackageData.Items.emplace_back(static_cast<ItemType>(item->item_type), item->item_number,
                                       group->reward_count);
    }
}

void ShopCellData::SetAsBoosterData(const ShopMaster& row) {
    Type = ShopType::Booster;
    BoosterData.ShopId = row.id;
    BoosterData.Price = row.setting_price;
    BoosterData.ResourceId = row.resource_id.value_or("");
    const auto groups = MasterData::GetShopGroup(row);
    // A booster row sells one item, so only the first entry of its group counts; with no entries
    // Item keeps its default.
    if (!groups.empty())
        BoosterData.Item =
            Nimbel::ExtensionMethod::ToItemData(ItemRow(groups.front()->reward_item_id), groups.front()->reward_count);
}

void ShopCellData::SetAsRubyData(const ShopMaster& row, const ShopSave& shop, std::int64_t now) {
    Type = ShopType::Ruby;
    RubyCellData& ruby = RubyData;
    ruby.ShopId = row.id;
    ruby.ResourceId = row.resource_id.value_or("");
    const auto& master = MasterData::Instance().Master();
    if (master.Currency) {
        for (const auto& currency : master.Currency->Array()) {
            if (currency->id != row.currency_id) continue;
            ruby.RubyId = currency->id;
            ruby.ProductId = currency->product_id.value_or("");
            ruby.PaidRuby = currency->paid;
            ruby.FreeRuby = currency->free;
            ruby.TotalRuby = currency->total;
            break;
        }
    }
    // The first-time bonus goes before any sale and still holds in its last second. It adds the
    // whole total as free rubies: a pack of 90 with 10 free ends with 100 free.
    if (shop.IsFirstSale(ruby.ProductId) && shop.FirstSaleFinishedAt() >= now) {
        ruby.IsSale = true;
        ruby.SalePercentage = 100;
        ruby.FreeRuby += ruby.TotalRuby;
        return;
    }
    ruby.IsSale = false;
    ruby.SalePercentage = 0;
    if (!master.ShopSale) return;
    // Only the pack's first sale row counts, open or not.
    for (const auto& sale : master.ShopSale->Array()) {
        if (sale->shop_id != ruby.ShopId) continue;
        // Both dates belong to the sale.
        if (now < sale->open_date || now > sale->close_date) return;
        ruby.IsSale = true;
        ruby.SalePercentage = sale->percentage;
        // Only the increase goes to the free rubies, rounded up. A total of 90 at 25% gives 112.5,
        // raised to 113, so 23 are added.
        const float raised =
            static_cast<float>(ruby.TotalRuby) * static_cast<float>(ruby.SalePercentage + 100) / 100.0f;
        ruby.FreeRuby += static_cast<std::int32_t>(std::ceil(raised)) - ruby.TotalRuby;
        return;
    }
}
