#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "app/screen/ScreenComponent.h"
#include "engine/codec/OrderedMap.h"
#include "engine/core/Ref.h"
#include "playerdata/DroppedItemEvent.h"
#include "playerdata/town/ProductionDecoSave.h"
#include "town/map/MapAudio.h"
#include "town/map/MapDropAnimation.h"
#include "town/production/MapProduction.h"

// The production layer of the town: one building per production deco, placed by its master row, fed
// by the home model's timer, and the flight of a collected product out of its building.
class MapBuilding : public ScreenComponent {
public:
    struct Parts {
        engine::Ref<engine::Transform> productionParent;
        std::string mapProductionPrefab = MapProduction::Template;
        std::string mapDroppedItemPrefab = MapDropAnimation::IconTemplate;
        engine::Ref<MapAudio> mapAudio;
    };

    explicit MapBuilding(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // A building for a production already on the map only takes the record's grade; a production
    // without its master row gets none.
    void AddProduction(const ProductionDecoData& record);
    void UpdateProduction(std::int32_t productionId, std::int32_t remainingSeconds);
    void HideAllProductionPopup();
    void ShowProductionDeco(const ProductionDecoData& record);
    // Only a production reward flies, out of its building.
    void AddDroppedItem(const DroppedItemEvent& event);

    MapProduction* GetProduction(std::int32_t productionId) const;
    const engine::OrderedMap<std::int32_t, engine::Ref<MapProduction>>& Productions() const { return _productions; }

private:
    engine::Task<void> DropAnimation(engine::Vector3 origin, std::vector<ItemData> items,
                                     engine::CancellationToken token);

    Parts _parts;
    engine::OrderedMap<std::int32_t, engine::Ref<MapProduction>> _productions;
};
