/*
 * Turns the town camera's touches into tile and object events, and draws what it is told to:
 * decos, the edit grid, the dragged dummy, location icons and item flights. Touches go out through
 * subjects, and editing answers come back as calls such as MoveDummy or PlaceDeco, so this code
 * decides no placement itself. Placed decos and icons are kept in lists of references and looked
 * up by tile or id. Camera moves that block input are counted, so the view can release what it
 * still holds when it is destroyed.
 */
#include "town/map/MapView.h"

#include "app/Constant.h"
#include "app/stack/GlobalCanvas.h"
#include "app/toolkit/SimpleAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/world/Collider2D.h"
#include "engine/world/Physics2D.h"
#include "town/TownMaster.h"
#include "town/map/MapClickable.h"
#include "town/map/MapModel.h"
#include "town/production/MapProduction.h"

namespace {

// Looks only at the map's tap layer and ignores depth. Gives null both for empty ground and for a
// collider whose object has no MapClickable, so callers need one check.
MapClickable* ClickableAt(engine::Vector3 world) {
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint(
        {world.x, world.y}, engine::LayerMask(Constant::LayerMask::MapClickable));
    return hit ? hit->GetGameObject().GetComponent<MapClickable>() : nullptr;
}

}  // namespace

void MapView::Init(MapModel&) {
    if (Nimbel::PanZoomCameraController* controller = _parts.cameraController.Get()) {
        Subscribe(controller->OnClickAction(), [this](const TouchData& touch) { TouchScreen(touch); });
        Subscribe(controller->OnPointerDownAction(),
                  [this](const TouchData& touch) { PointerDownMap(touch); });
        Subscribe(controller->OnPointerUpAction(), [this](const TouchData& touch) { PointerUpMap(touch); });
    }
    SetGridVisible(false);
    if (MovingDummyTileObject* dummy = _parts.movingDummyTileObject.Get()) {
        dummy->GetGameObject().SetActive(false);
        Subscribe(dummy->OnMove(), [this](engine::Vector2 screen) { DragDummyObject(screen); });
    }
    if (_parts.editMenu) _parts.editMenu->SetActive(false);
    SetShowUI(false);
}

// The canvas and the grid change together. The edit menu is separate: it follows the start and end
// of handling a deco.
void MapView::SetShowUI(bool active) {
    if (_parts.uiCanvas) _parts.uiCanvas->SetActive(active);
    SetGridVisible(active);
}

void MapView::SetGridVisible(bool visible) {
    if (_parts.gridLayer) _parts.gridLayer->GetGameObject().SetActive(visible);
    if (_parts.largeGridLayer) _parts.largeGridLayer->GetGameObject().SetActive(visible);
}

void MapView::SetupGrid(const MapAreaData& area) {
    engine::Tilemap* small = _parts.gridLayer.Get();
    engine::Tilemap* large = _parts.largeGridLayer.Get();
    if (small) small->ClearAllTiles();
    if (large) large->ClearAllTiles();
    // The maximum edges are exclusive. Bounds from -3 to 3 across and -2 to 2 up give 6 by 4, so
    // 24 small tiles, and large ones at x -2, 0, 2 and y -2, 0, so 6. Testing the remainder
    // against 0 also works for negative cells, where -3 % 2 is -1.
    const TileBounds& bounds = area.Bounds();
    for (std::int32_t x = bounds.XMin(); x < bounds.XMax(); ++x) {
        for (std::int32_t y = bounds.YMin(); y < bounds.YMax(); ++y) {
            if (small) small->SetTile({x, y, 0}, _parts.gridBaseTile);
            // One large tile covers two by two small ones, from the even cells.
            if (large && x % 2 == 0 && y % 2 == 0) large->SetTile({x, y, 0}, _parts.gridBaseLargeTile);
        }
    }
}

// Without a tile map each point gives the default tile, so pointer events are still raised but
// carry no real position.
TileCoordinate MapView::WorldToTile(engine::Vector3 world) const {
    if (!_parts.tileObjectMap) return {};
    const engine::Vector3Int cell = _parts.tileObjectMap->WorldToCell(world);
    return {cell.x, cell.y};
}

engine::Vector3 MapView::TileToWorld(TileCoordinate tile) const {
    return _parts.tileObjectMap ? _parts.tileObjectMap->CellToWorld({tile.x, tile.y, 0}) : engine::Vector3{};
}

void MapView::TouchScreen(const TouchData& touch) {
    // Raised before the hit test, so listeners hear of the touch ahead of what it hit, and also
    // when it hit nothing.
    _onTouchScreen.OnNext({});
    MapClickable* clickable = ClickableAt(touch.WorldPoint);
    if (!clickable) return;
    switch (clickable->Type()) {
        case MapClickable::ClickType::Production:
            if (MapProduction* production = clickable->GetProduction()) {
                // A full production is reported outward by its id; one that is still filling is
                // handled here with its popup and raises no production event.
                if (production->IsFull)
                    _onTouchProduction.OnNext(production->ProductionId);
                else
                    production->ShowProductionPopup(true);
            }
            break;
        case MapClickable::ClickType::Trunk:
            _onTouchTrunk.OnNext({});
            break;
        case MapClickable::ClickType::Location:
            if (MapLocation* location = clickable->GetLocation())
                _onTouchLocation.OnNext(location->LocationId());
            break;
        case MapClickable::ClickType::None:
            break;
    }
}

void MapView::PointerDownMap(const TouchData& touch) {
    _onPointerDown.OnNext(WorldToTile(touch.WorldPoint));
    if (MapClickable* clickable = ClickableAt(touch.WorldPoint))
        SimpleAnimation::DoTap(clickable->GetGameObject().GetTransform(), clickable->DefaultScale.x);
}

void MapView::PointerUpMap(const TouchData& touch) {
    _onPointerUp.OnNext(WorldToTile(touch.WorldPoint));
}

engine::Vector3 MapView::ScreenToWorld(engine::Vector2 screen) const {
    if (!_parts.camera) return {};
    engine::Vector3 world = _parts.camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    // Puts the point on the map's plane instead of at the camera's depth.
    world.z = 0;
    return world;
}

// Uses the same subject as lifting a finger from the map, so listeners place a dragged deco and a
// deco after a pan by one path.
void MapView::DragDummyObject(engine::Vector2 screen) {
    _onPointerUp.OnNext(WorldToTile(ScreenToWorld(screen)));
}

void MapView::StartDummy(const DecoData& deco) {
    MovingDummyTileObject* dummy = _parts.movingDummyTileObject.Get();
    if (!dummy) return;
    dummy->GetGameObject().SetActive(true);
    // The dummy builds its footprint from this size; without a tile grid it falls back to cells of
    // one by one.
    const engine::Vector3 cellSize = _parts.tileGrid ? _parts.tileGrid->CellSize() : engine::Vector3{1, 1, 0};
    dummy->Init(deco.Id, deco.IsFlipped, deco.Coordinate, cellSize);
}

void MapView::BeginMoveDeco(const DecoData& deco) {
    // The placed object is only hidden. It stays in the list with its old tile, so FinishMoveDeco
    // can find and show it again, or RemoveDeco can destroy it.
    if (TileObject* placed = GetDecoFromMap(deco.Coordinate)) placed->GetGameObject().SetActive(false);
    ShowEditMenu();
    StartDummy(deco);
}

void MapView::BeginPlaceDeco(const DecoData& deco) {
    ShowEditMenu();
    StartDummy(deco);
    const engine::Vector2 centre{static_cast<float>(engine::Screen::Width()) / 2,
                                 static_cast<float>(engine::Screen::Height()) / 2};
    // Acts as a finger lifted at the middle of the screen, such as (960, 540) on 1920 by 1080. It
    // must follow StartDummy, because the listeners' answer moves the dummy and Init would
    // otherwise overwrite that position.
    _onPointerUp.OnNext(WorldToTile(ScreenToWorld(centre)));
}

void MapView::UpdateDummyArea(bool allowed) {
    if (_parts.movingDummyTileObject) _parts.movingDummyTileObject->SetEnable(allowed);
}

void MapView::MoveDummy(TileCoordinate tile) {
    if (_parts.movingDummyTileObject) _parts.movingDummyTileObject->Move(TileToWorld(tile));
}

void MapView::FlipDummy(bool isFlipped) {
    if (_parts.movingDummyTileObject) _parts.movingDummyTileObject->Flip(isFlipped);
}

void MapView::FinishMoveDeco(const std::optional<DecoData>& deco) {
    if (_parts.movingDummyTileObject) _parts.movingDummyTileObject->GetGameObject().SetActive(false);
    HideEditMenu();
    if (!deco) return;
    // The coordinate has to be the tile the placed object still carries, since dragging moves the
    // dummy and leaves that object's TileCoord alone. With no deco given, nothing is shown again.
    if (TileObject* placed = GetDecoFromMap(deco->Coordinate)) placed->GetGameObject().SetActive(true);
}

// Does not check whether the tile is taken: each successful call adds another object, so the
// caller must have settled that the place is free.
void MapView::PlaceDeco(const DecoData& deco) {
    engine::Transform* parent = _parts.tileObjectMap ? &_parts.tileObjectMap->GetGameObject().GetTransform()
                                                     : &GetGameObject().GetTransform();
    auto* tile = engine::Engine::Instance().Instantiate<TileObject>(_parts.tileObjectPrefab, parent);
    if (!tile) {
        engine::Log::Error("MapView: the deco template " + _parts.tileObjectPrefab + " is missing");
        return;
    }
    tile->Init(deco.Id, deco.Coordinate, deco.IsFlipped);
    tile->SetPosition(TileToWorld(deco.Coordinate));
    _decoList.emplace_back(tile);
}

void MapView::RemoveDeco(const DecoData& deco) {
    for (auto it = _decoList.begin(); it != _decoList.end(); ++it) {
        TileObject* tile = it->Get();
        // Matches by tile alone, not by deco id, and skips references whose object is gone.
        if (!tile || !(tile->TileCoord == deco.Coordinate)) continue;
        engine::Engine::Instance().Destroy(tile->GetGameObject());
        _decoList.erase(it);
        // Leaves at once because erase has invalidated the iterator, so at most one deco goes per
        // call.
        return;
    }
}

void MapView::RemoveAll() {
    for (const auto& tile : _decoList) {
        if (tile) engine::Engine::Instance().Destroy(tile->GetGameObject());
    }
    _decoList.clear();
}

// Also finds a deco hidden during a move, because being inactive does not take it off the list.
TileObject* MapView::GetDecoFromMap(TileCoordinate tile) const {
    for (const auto& placed : _decoList) {
        if (placed && placed->TileCoord == tile) return placed.Get();
    }
    return nullptr;
}

void MapView::ShowEditMenu() {
    if (_parts.editMenu) _parts.editMenu->SetActive(true);
    if (_parts.editAnimator) _parts.editAnimator->SetTrigger(EditMenuShow);
}

// Only starts the animation. The menu object stays active, as deactivating it here would cut the
// hide short.
void MapView::HideEditMenu() {
    if (_parts.editAnimator) _parts.editAnimator->SetTrigger(EditMenuHide);
}

void MapView::AddLocation(std::int32_t locationId) {
    const auto row = town::FindRow(town::Tables().Location, locationId);
    if (!row) {
        engine::Log::Error("MapView: location " + std::to_string(locationId) + " has no master row; no icon");
        return;
    }
    engine::Transform* parent =
        _parts.locationParent ? _parts.locationParent.Get() : &GetGameObject().GetTransform();
    auto* location = engine::Engine::Instance().Instantiate<MapLocation>(_parts.mapLocationPrefab, parent);
    if (!location) {
        engine::Log::Error("MapView: the location template " + _parts.mapLocationPrefab + " is missing");
        return;
    }
    engine::Transform& transform = location->GetGameObject().GetTransform();
    // Master positions are in hundredths of a local unit: x 250 and y -40 become 2.5 and -0.4. The
    // depth set by the template is kept.
    transform.SetLocalPosition({static_cast<float>(row->x) / 100.0f, static_cast<float>(row->y) / 100.0f,
                                transform.LocalPosition().z});
    location->SetLocationId(row->id);
    location->SetSkin(0);
    // Every icon's name shows while a finger is anywhere on the town.
    if (Nimbel::PanZoomCameraController* controller = _parts.cameraController.Get()) {
        // These subscriptions are the view's and can outlast the icon, so they hold a reference
        // that is checked at each touch instead of a plain pointer.
        const engine::Ref<MapLocation> icon(location);
        Subscribe(controller->OnPointerDownAction(), [icon](const TouchData& touch) {
            if (icon) icon->PointerDownScreen(touch);
        });
        Subscribe(controller->OnPointerUpAction(), [icon](const TouchData& touch) {
            if (icon) icon->PointerUpScreen(touch);
        });
    }
    _locations.emplace_back(location);
}

MapLocation* MapView::GetLocation(std::int32_t locationId) const {
    for (const auto& location : _locations) {
        if (location && location->LocationId() == locationId) return location.Get();
    }
    return nullptr;
}

void MapView::UpdateNewMark(std::int32_t locationId, bool isNew) {
    if (MapLocation* location = GetLocation(locationId)) location->ShowNewMark(isNew);
}

void MapView::UpdateSpotMark(std::int32_t locationId, bool open) {
    if (MapLocation* location = GetLocation(locationId)) location->ShowSpotMark(open);
}

void MapView::ShowLocationGuide(std::int32_t locationId) {
    MapLocation* location = GetLocation(locationId);
    if (!location) return;
    location->ShowGuideMark(true);
    engine::Vector3 target = location->GetGameObject().GetTransform().Position();
    // Aims slightly above the icon, so the icon ends a little below the centre of the view.
    target.y += LocationGuideRaise;
    if (_parts.cameraController)
        _parts.cameraController->StartCentering(target, LocationGuideSeconds, nullptr);
}

void MapView::HideLocationGuide() {
    // Clears the mark on each icon, because showing a guide does not take away one shown earlier
    // for another location.
    for (const auto& location : _locations) {
        if (location) location->ShowGuideMark(false);
    }
}

void MapView::FocusSpot(std::int32_t spotId) {
    const auto spot = town::FindRow(town::Tables().Spot, spotId);
    if (!spot) {
        engine::Log::Error("MapView: spot " + std::to_string(spotId) + " has no master row; no focus");
        return;
    }
    MapLocation* location = GetLocation(spot->location_id);
    Nimbel::PanZoomCameraController* controller = _parts.cameraController.Get();
    if (!location || !controller) return;
    // Taken only after the checks above, so a return without a camera move leaves no blocker
    // behind.
    AddBlocker();
    engine::Vector3 target = location->GetGameObject().GetTransform().Position();
    // Keeps the camera's own depth, so the move runs across the map and not towards it.
    if (_parts.camera) target.z = _parts.camera->GetTransform().Position().z;
    const engine::Ref<MapView> self(this);
    controller->StartCentering(target, FocusSpotSeconds, [self, spotId] {
        if (!self) return;
        // Input is released before the spot is reported, so whatever the listeners open does not
        // start under this blocker.
        self->RemoveBlocker();
        self->_onOpenLocationWithMark.OnNext(spotId);
    });
}

void MapView::Centering(engine::Vector3 world, float duration, std::function<void()> onComplete,
                        bool addBlocker) {
    Nimbel::PanZoomCameraController* controller = _parts.cameraController.Get();
    // Without a camera controller nothing moves, no blocker is taken and onComplete is not called.
    if (!controller) return;
    if (addBlocker) AddBlocker();
    // Halfway between the zoom limits: limits of 4 and 10 give 7. The zoom and the centring run
    // side by side for the same duration, and only the centring reports its end.
    const float size = (controller->MaxZoomSize() + controller->MinZoomSize()) / 2;
    controller->StartZoomingToWorldPosition(size, world, duration, nullptr);
    const engine::Ref<MapView> self(this);
    controller->StartCentering(world, duration, [self, addBlocker, onComplete = std::move(onComplete)] {
        if (self && addBlocker) self->RemoveBlocker();
        // Runs even when the view has gone in the meantime; only giving back the blocker depends
        // on the view.
        if (onComplete) onComplete();
    });
}

void MapView::AddBlocker() {
    ++_blockersHeld;
    Nimbel::UI::GlobalCanvas::AddBlocker();
}

void MapView::RemoveBlocker() {
    // A surplus call does nothing, so this view cannot release a blocker that someone else holds.
    if (_blockersHeld <= 0) return;
    // Lowered before the canvas is checked, so the count reaches zero and the loop in OnDestroy
    // ends even when the global canvas is already gone.
    --_blockersHeld;
    if (Nimbel::UI::GlobalCanvas::Instance()) Nimbel::UI::GlobalCanvas::RemoveBlocker();
}

void MapView::OnDestroy() {
    while (_blockersHeld > 0) RemoveBlocker();
}

void MapView::AddTrunk() {
    if (_parts.mapBonusObject) _parts.mapBonusObject->SetTrunk();
}

void MapView::OpenTrunk(const DroppedItemEvent& event) {
    if (_parts.mapBonusObject) {
        if (MapTrunk* trunk = _parts.mapBonusObject->Trunk()) trunk->Open();
    }
    // The items start to fly while the chest is opening, as neither waits for the other. They also
    // fly when there is no trunk to open.
    engine::Run(DropAnimation(event, DestroyCancellationToken()), DestroyCancellationToken());
}

void MapView::AddDroppedItem(const DroppedItemEvent& event) {
    engine::Run(DropAnimation(event, DestroyCancellationToken()), DestroyCancellationToken());
}

// Takes the event by value because the coroutine can outlive the caller's object. Items start from
// the spot's icon or from the trunk; with neither, or with no icon for the spot, they start from
// the default point.
engine::Task<void> MapView::DropAnimation(DroppedItemEvent event, engine::CancellationToken token) {
    if (event.IsProductionReward) co_return;
    engine::Vector3 origin;
    if (event.IsSpotReward) {
        if (MapLocation* location = GetLocation(event.TargetId))
            origin = location->GetGameObject().GetTransform().Position();
    } else if (event.IsTrunkReward && _parts.mapBonusObject) {
        origin = _parts.mapBonusObject->GetTrunkPosition();
    }
    co_await MapDropAnimation::Play(origin, std::move(event.ItemList), _parts.mapDroppedItemPrefab,
                                    GetGameObject().GetTransform(), _parts.mapAudio.Get(), std::move(token));
}
