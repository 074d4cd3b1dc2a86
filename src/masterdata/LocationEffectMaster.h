#pragma once

#include <cstdint>
#include <string>

#include "engine/codec/MapRecordFormatter.h"
#include "masterdata/IDatatableRecord.h"

// Kinds of location effect.
enum class LocationEffectType : int32_t {
    ReduceTarget = 1,
    ReduceHeart = 2,
    AddTime = 3,
    FriendShip = 4,
    DropUp = 5,
};

// One effect that a location skin brings to the stages of a spot.
class LocationEffectMaster final : public IDatatableRecord {
public:
    static inline const std::string Name = "location_effect";

    int32_t id = 0;
    int32_t effect_type = 0;
    int32_t target_spot = 0;
    int32_t effect_value = 0;

    LocationEffectMaster() = default;
    LocationEffectMaster(int32_t id, int32_t effect_type, int32_t target_spot, int32_t effect_value);

    int32_t Key() const override { return id; }
    int32_t OpenDate() const override { return 0; }
    int32_t CloseDate() const override { return 0; }
    int32_t Priority() const override { return id; }
};

// The location_effect row as a map from column names to values, written in column order.
class LocationEffectMasterFormatter final : public engine::codec::MapRecordFormatter<LocationEffectMaster> {
public:
    LocationEffectMasterFormatter();
};
