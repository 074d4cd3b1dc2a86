#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/codec/MapRecordFormatter.h"
#include "masterdata/IDatatableRecord.h"

// One location of the town, which holds puzzle spots; an absent or empty scenario_text_id means no
// scenario before its window opens.
class LocationMaster final : public IDatatableRecord {
public:
    static inline const std::string Name = "location";

    int32_t id = 0;
    std::optional<std::string> scenario_resource_id;
    std::optional<std::string> scenario_text_id;
    int32_t x = 0;
    int32_t y = 0;

    LocationMaster() = default;
    LocationMaster(int32_t id, std::optional<std::string> scenario_resource_id,
                   std::optional<std::string> scenario_text_id, int32_t x, int32_t y);

    int32_t Key() const override { return id; }
    int32_t OpenDate() const override { return 0; }
    int32_t CloseDate() const override { return 0; }
    int32_t Priority() const override { return id; }
};

// The location row as a map from column names to values, written in column order.
class LocationMasterFormatter final : public engine::codec::MapRecordFormatter<LocationMaster> {
public:
    LocationMasterFormatter();
};
