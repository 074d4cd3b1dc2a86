#pragma once

#include <cstdint>
#include <string>

#include "engine/codec/MapRecordFormatter.h"
#include "masterdata/IDatatableRecord.h"

// One alternative look of a location, owned as an item; effect_id 0 brings no location effect.
class LocationSkinMaster final : public IDatatableRecord {
public:
    static inline const std::string Name = "location_skin";

    int32_t id = 0;
    int32_t location_id = 0;
    int32_t effect_id = 0;

    LocationSkinMaster() = default;
    LocationSkinMaster(int32_t id, int32_t location_id, int32_t effect_id);

    int32_t Key() const override { return id; }
    int32_t OpenDate() const override { return 0; }
    int32_t CloseDate() const override { return 0; }
    int32_t Priority() const override { return id; }
};

// The location_skin row as a map from column names to values, written in column order.
class LocationSkinMasterFormatter final : public engine::codec::MapRecordFormatter<LocationSkinMaster> {
public:
    LocationSkinMasterFormatter();
};
