#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/codec/ArrayRecordFormatter.h"
#include "engine/codec/OrderedMap.h"

// The shop's part of the user save: the ruby packs whose first-time bonus is used up, the packages
// bought on this device, the server's sale records, and until when the first-time bonus runs. All but
// the package counts are replaced from every home reply; nothing here saves.
class ShopSave {
public:
    using SaleProducts = engine::OrderedMap<std::int32_t, std::string>;

    bool IsFirstSale(const std::string& productId) const;
    // 0 for a package never bought here.
    std::int32_t GetPackagePurchasedCount(std::int32_t shopId) const;
    void AddPackagePurchasedCount(std::int32_t shopId);

    // Unix seconds on the server clock; 0 for none.
    std::int64_t FirstSaleFinishedAt() const { return _firstSaleFinishedAt; }
    void SetFirstSaleFinishedAt(std::int64_t t) { _firstSaleFinishedAt = t; }
    const std::vector<std::string>& PurchasedFirstProducts() const { return _purchasedFirstProducts; }
    void SetPurchasedFirstProducts(std::vector<std::string> productIds) {
        _purchasedFirstProducts = std::move(productIds);
    }
    // Sale id to product id; carried for the server, not read by the shop.
    const SaleProducts& PurchasedSaleProducts() const { return _purchasedSaleProducts; }
    void SetPurchasedSaleProducts(SaleProducts products) { _purchasedSaleProducts = std::move(products); }

private:
    friend class ShopSaveFormatter;

    std::vector<std::string> _purchasedFirstProducts;
    engine::OrderedMap<std::int32_t, std::int32_t> _purchasedPackageAndCount;
    SaleProducts _purchasedSaleProducts;
    std::int64_t _firstSaleFinishedAt = 0;
};

// Saved form: [first-bonus product ids, package counts, sale products, first-bonus end]; a missing list
// or map reads as empty and a missing end as 0.
class ShopSaveFormatter final : public engine::codec::ArrayRecordFormatter<ShopSave> {
public:
    ShopSaveFormatter();
};
