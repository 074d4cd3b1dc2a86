#pragma once

#include <cstdint>
#include <string>

#include "engine/codec/MapRecordFormatter.h"
#include "masterdata/IDatatableRecord.h"

// Kinds of decoration effect.
enum class DecoEffectType : int32_t {
    EventBonus = 1,
    ProduceItem = 2,
};

// One effect a decoration can carry; kept with the tables, read by nothing in the client.
class DecoEffectMaster final : public IDatatableRecord {
public:
    static inline const std::string Name = "deco_effect";

    int32_t id = 0;
    int32_t effect_type = 0;
    int32_t target_value = 0;
    int32_t effect_value = 0;

    DecoEffectMaster() = default;
    DecoEffectMaster(int32_t id, int32_t effect_type, int32_t target_value, int32_t effect_value);

    int32_t Key() const override { return id; }
    int32_t OpenDate() const override { return 0; }
    int32_t CloseDate() const override { return 0; }
    int32_t Priority() const override { return id; }
};

// The deco_effect row as a map from column names to values, written in column order.
class DecoEffectMasterFormatter final : public engine::codec::MapRecordFormatter<DecoEffectMaster> {
public:
    DecoEffectMasterFormatter();
};
