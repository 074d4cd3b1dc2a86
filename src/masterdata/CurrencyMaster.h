#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/codec/MapRecordFormatter.h"
#include "masterdata/IDatatableRecord.h"

// One ruby package of the shop, named by a ruby pack's currency_id.
class CurrencyMaster final : public IDatatableRecord {
public:
    static inline const std::string Name = "currency";

    int32_t id = 0;
    std::optional<std::string> product_id;
    int32_t paid = 0;
    int32_t free = 0;
    int32_t total = 0;

    CurrencyMaster() = default;
    CurrencyMaster(int32_t id, std::optional<std::string> product_id, int32_t paid, int32_t free,
                   int32_t total);

    int32_t Key() const override { return id; }
    int32_t OpenDate() const override { return 0; }
    int32_t CloseDate() const override { return 0; }
    int32_t Priority() const override { return id; }
};

// The currency row as a map from column names to values, written in column order.
class CurrencyMasterFormatter final : public engine::codec::MapRecordFormatter<CurrencyMaster> {
public:
    CurrencyMasterFormatter();
};
