#pragma once

#include <cstdint>
#include <string>

#include "engine/codec/MapRecordFormatter.h"
#include "masterdata/IDatatableRecord.h"

// One player icon; its id is the icon's number in items, the profile and the sprite name.
class IconMaster final : public IDatatableRecord {
public:
    static inline const std::string Name = "icon";

    int32_t id = 0;

    IconMaster() = default;
    IconMaster(int32_t id);

    int32_t Key() const override { return id; }
    int32_t OpenDate() const override { return 0; }
    int32_t CloseDate() const override { return 0; }
    int32_t Priority() const override { return id; }
};

// The icon row as a map from column names to values, written in column order.
class IconMasterFormatter final : public engine::codec::MapRecordFormatter<IconMaster> {
public:
    IconMasterFormatter();
};
