#pragma once

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/world/Tilemap.h"
#include "town/map/MapAreaData.h"

// The town's editable area as its scene sets it, beside the tile map it is measured on.
class MapAreaSetting : public engine::Component {
public:
    MapAreaSetting(engine::Ref<engine::Tilemap> tilemap, MapAreaData area)
        : _tilemap(std::move(tilemap)), _area(area) {}

    engine::Tilemap* TileMap() const { return _tilemap.Get(); }
    const MapAreaData& Area() const { return _area; }

private:
    engine::Ref<engine::Tilemap> _tilemap;
    MapAreaData _area;
};
