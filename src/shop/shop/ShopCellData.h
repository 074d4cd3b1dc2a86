#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "masterdata/ShopMaster.h"
#include "playerdata/shop/ShopSave.h"
#include "store/ItemData.h"

// One row of the shop, built from its shop master row: a package, a ruby pack with its bonus, or a
// booster. Only the record of its Type is filled; a row of any other shop type keeps Type 0.
class ShopCellData {
public:
    struct PackageCellData {
        std::int32_t ShopId = 0;
        // Seconds from the build to the row's close date; negative once closed.
        std::int64_t DisplayDuration = 0;
        std::int32_t PurchaseLimitCount = 0;
        std::vector<ItemData> Items;
        std::int32_t Price = 0;
        // The shop icon's sprite name.
        std::string ResourceId;
    };
    struct RubyCellData {
        std::int32_t ShopId = 0;
        std::int32_t RubyId = 0;
        std::string ProductId;
        std::int32_t PaidRuby = 0;
        // The currency row's free rubies plus the bonus of a running sale.
        std::int32_t FreeRuby = 0;
        // The currency row's total, whatever the sale.
        std::int32_t TotalRuby = 0;
        std::string ResourceId;
        bool IsSale = false;
        std::int32_t SalePercentage = 0;
    };
    struct BoosterCellData {
        std::int32_t ShopId = 0;
        ItemData Item;
        std::int32_t Price = 0;
        std::string ResourceId;
    };

    ShopCellData() = default;
    // The row as it stands at `now` (Unix seconds on the server clock) for the player's shop record.
    ShopCellData(const ShopMaster& row, const ShopSave& shop, std::int64_t now);

    ShopType Type{};
    PackageCellData PackageData;
    RubyCellData RubyData;
    BoosterCellData BoosterData;

private:
    void SetAsPackageData(const ShopMaster& row, std::int64_t now);
    void SetAsRubyData(const ShopMaster& row, const ShopSave& shop, std::int64_t now);
    void SetAsBoosterData(const ShopMaster& row);
};
