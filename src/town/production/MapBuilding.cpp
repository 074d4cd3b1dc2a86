/*
 * Creates the production buildings of the town map and passes grades, remaining times and effects
 * on to them. AddProduction makes a building from its prefab and keeps it in _productions by
 * production id; the other methods look it up there and do nothing to a building that isn't found.
 * Collected rewards start a drop animation that runs as a task of its own under this component's
 * destroy token.
 */
#include "town/production/MapBuilding.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "town/TownMaster.h"

// Null covers both an id with no entry and an entry whose reference gives no object, so callers
// need just one check.
MapProduction* MapBuilding::GetProduction(std::int32_t productionId) const {
    const auto* found = _productions.get(productionId);
    return found ? found->Get() : nullptr;
}

void MapBuilding::AddProduction(const ProductionDecoData& record) {
    const std::int32_t id = record.ProductionId();
    if (MapProduction* building = GetProduction(id)) {
        building->SetData(id, record.Grade);
        return;
    }
    const auto row = town::FindRow(town::Tables().DecoProduction, id);
    if (!row) {
        engine::Log::Error("MapBuilding: production " + std::to_string(id) +
                           " has no master row; no building");
        return;
    }
    engine::Transform* parent =
        _parts.productionParent ? _parts.productionParent.Get() : &GetGameObject().GetTransform();
    engine::GameObject* object = engine::Engine::Instance().Instantiate(_parts.mapProductionPrefab, parent);
    auto* building = object ? object->GetComponent<MapProduction>() : nullptr;
    if (!building) {
        engine::Log::Error("MapBuilding: the building template " + _parts.mapProductionPrefab +
                           " is missing");
        // An object made from a template without the MapProduction component would otherwise stay
        // in the layer with nothing holding it.
        if (object) engine::Engine::Instance().Destroy(*object);
        return;
    }
    engine::Transform& transform = object->GetTransform();
    // Master coordinates are hundredths of a unit: a row with x 1250 and y -300 puts the building
    // at 12.5, -3.0. The z of the template is kept.
    transform.SetLocalPosition({row->x / 100.0f, row->y / 100.0f, transform.LocalPosition().z});
    // Init has to come before SetData, since it creates the information popup that SetData fills.
    building->Init();
    _productions.insert_or_assign(id, engine::Ref<MapProduction>(building));
    building->SetData(id, record.Grade);
    // For a building with a product, SetData leaves the picture and the clock alone, so this call
    // gives a new building its first ones.
    building->UpdateStatus(MapProduction::NotYetTimed);
}

void MapBuilding::UpdateProduction(std::int32_t productionId, std::int32_t remainingSeconds) {
    if (MapProduction* building = GetProduction(productionId)) building->UpdateStatus(remainingSeconds);
}

void MapBuilding::HideAllProductionPopup() {
    for (const auto& [id, building] : _productions) {
        if (building) building->ShowProductionPopup(false);
    }
}

void MapBuilding::ShowProductionDeco(const ProductionDecoData& record) {
    AddProduction(record);
    if (MapProduction* building = GetProduction(record.ProductionId())) building->ShowBuildEffect();
}

void MapBuilding::AddDroppedItem(const DroppedItemEvent& event) {
    if (!event.IsProductionReward) return;
    MapProduction* building = GetProduction(event.TargetId);
    // Without a building for the target id the items still fly, starting from the zero position.
    const engine::Vector3 origin =
        building ? building->GetGameObject().GetTransform().Position() : engine::Vector3{};
    engine::Run(DropAnimation(origin, event.ItemList, DestroyCancellationToken()),
                DestroyCancellationToken());
}

// The origin and the items are taken by value because the task goes on after AddDroppedItem has
// returned, when the event it was given may be gone.
engine::Task<void> MapBuilding::DropAnimation(engine::Vector3 origin, std::vector<ItemData> items,
                                              engine::CancellationToken token) {
    co_await MapDropAnimation::Play(origin, std::move(items), _parts.mapDroppedItemPrefab,
                                    GetGameObject().GetTransform(), _parts.mapAudio.Get(), token);
    engine::Log::Info("Animation finished");
}
