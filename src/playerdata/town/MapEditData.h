#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/codec/ArrayRecordFormatter.h"
#include "engine/codec/OrderedMap.h"
#include "playerdata/town/DecoData.h"

// The town layout: the placed decorations in the order they were placed (a move keeps a deco's place)
// and the skin chosen for each location whose skin was ever chosen. A plain value: copies are deep.
class MapEditData {
public:
    // The skin shown for one location; 0 is the location's own image.
    class Location {
    public:
        std::int32_t LocationId = 0;
        std::int32_t SkinId = 0;

        bool operator==(const Location&) const = default;
    };

    using LocationMap = engine::OrderedMap<std::int32_t, Location>;

    std::vector<DecoData> placedDecoList;
    LocationMap locations;

    std::int32_t GetPlacedDecoCount() const { return static_cast<std::int32_t>(placedDecoList.size()); }
    // 0 for a location without an entry.
    std::int32_t CurrentSkin(std::int32_t locationId) const;
    void SetLocationSkin(std::int32_t locationId, std::int32_t skinId);
    MapEditData Clone() const { return *this; }

    // The layout as one text (Base64 of its stored form), as a layout travels to a friend's town.
    static std::string ConvertToBase64(const MapEditData& layout);
    // Throws DecodeError for text that is not Base64 or bytes that are not a layout (cut, of another shape,
    // nested too deep, or with an integer beyond 32 bits); nothing of a layout is returned then.
    static MapEditData FromBase64(std::string_view text);
};

// Saved form: [placed decos, locations]; a missing or nil list or map reads as empty.
class MapEditDataFormatter final : public engine::codec::ArrayRecordFormatter<MapEditData> {
public:
    MapEditDataFormatter();
};

// Saved form: [LocationId, SkinId].
class MapEditData_LocationFormatter final
    : public engine::codec::ArrayRecordFormatter<MapEditData::Location> {
public:
    MapEditData_LocationFormatter();
};
