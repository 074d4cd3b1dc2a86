/*
 * Answers whether a product's first-time bonus is still unused and counts package purchases by
 * shop id. The bonus check looks only in the product list set from outside, while the counts grow
 * here, one per call.
 */
#include "playerdata/shop/ShopSave.h"

#include <algorithm>

#include "store/SaturatingCount.h"

using engine::codec::Field;

bool ShopSave::IsFirstSale(const std::string& productId) const {
    return std::ranges::find(_purchasedFirstProducts, productId) == _purchasedFirstProducts.end();
}

std::int32_t ShopSave::GetPackagePurchasedCount(std::int32_t shopId) const {
    const std::int32_t* count = _purchasedPackageAndCount.get(shopId);
    return count ? *count : 0;
}

void ShopSave::AddPackagePurchasedCount(std::int32_t shopId) {
    // Indexing creates a missing entry at 0, so a first purchase gives 1.
    std::int32_t& count = _purchasedPackageAndCount[shopId];
    count = store::SaturatingAdd(count, 1);
}

ShopSaveFormatter::ShopSaveFormatter()
    : ArrayRecordFormatter(
          {Field(&ShopSave::_purchasedFirstProducts), Field(&ShopSave::_purchasedPackageAndCount),
           Field(&ShopSave::_purchasedSaleProducts), Field(&ShopSave::_firstSaleFinishedAt)}) {}
