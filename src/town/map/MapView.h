#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/camera/PanZoomCameraController.h"
#include "app/camera/TouchData.h"
#include "app/screen/BaseView.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Button.h"
#include "engine/world/Animator.h"
#include "engine/world/Camera.h"
#include "engine/world/Grid.h"
#include "engine/world/Tile.h"
#include "engine/world/Tilemap.h"
#include "playerdata/DroppedItemEvent.h"
#include "playerdata/town/DecoData.h"
#include "town/map/MapAreaData.h"
#include "town/map/MapAudio.h"
#include "town/map/MapBonusObject.h"
#include "town/map/MapDropAnimation.h"
#include "town/map/MapLocation.h"
#include "town/map/MovingDummyTileObject.h"
#include "town/map/TileObject.h"

class MapModel;

// The town map on screen: taps and drags of the town camera become tiles and taps on map objects; the
// placed decos, the edit grid and menu, the dragged deco, the location icons, the trunk and the flights of
// received items. Without the edit parts (a friend's town) it only shows and reports taps.
class MapView : public BaseView {
public:
    static constexpr const char* EditMenuShow = "Show";
    static constexpr const char* EditMenuHide = "Hide";
    static constexpr float FocusSpotSeconds = 0.7f;
    static constexpr float LocationGuideSeconds = 1;
    static constexpr float LocationGuideRaise = 0.2f;

    struct Parts {
        engine::Ref<engine::Camera> camera;
        engine::Ref<Nimbel::PanZoomCameraController> cameraController;
        engine::Ref<engine::Tilemap> tileObjectMap;
        engine::Ref<engine::Grid> tileGrid;
        engine::Ref<engine::Tilemap> gridLayer;
        engine::Ref<engine::Tilemap> largeGridLayer;
        std::shared_ptr<const engine::Tile> gridBaseTile;
        std::shared_ptr<const engine::Tile> gridBaseLargeTile;
        std::string tileObjectPrefab = TileObject::Template;
        engine::Ref<MovingDummyTileObject> movingDummyTileObject;
        engine::Ref<engine::GameObject> uiCanvas;
        engine::Ref<engine::GameObject> editMenu;
        engine::Ref<engine::Animator> editAnimator;
        engine::Ref<engine::Button> fixButton;
        engine::Ref<engine::Button> cancelButton;
        engine::Ref<engine::Button> flipButton;
        engine::Ref<engine::Button> storeButton;
        engine::Ref<engine::Button> storeRoomButton;
        engine::Ref<engine::Button> saveButton;
        engine::Ref<engine::Button> exitButton;
        engine::Ref<MapBonusObject> mapBonusObject;
        engine::Ref<engine::Transform> locationParent;
        std::string mapLocationPrefab = MapLocation::Template;
        std::string mapDroppedItemPrefab = MapDropAnimation::IconTemplate;
        engine::Ref<MapAudio> mapAudio;
    };

    explicit MapView(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // The model's start: input is taken, and the edit UI, grid, menu and dragged deco start hidden.
    void Init(MapModel& model);
    void SetShowUI(bool active);
    void SetGridVisible(bool visible);
    void SetupGrid(const MapAreaData& area);
    TileCoordinate WorldToTile(engine::Vector3 world) const;
    engine::Vector3 TileToWorld(TileCoordinate tile) const;

    void BeginMoveDeco(const DecoData& deco);
    // The new deco starts under the centre of the screen.
    void BeginPlaceDeco(const DecoData& deco);
    void UpdateDummyArea(bool allowed);
    void MoveDummy(TileCoordinate tile);
    void FlipDummy(bool isFlipped);
    void FinishMoveDeco(const std::optional<DecoData>& deco);
    void PlaceDeco(const DecoData& deco);
    void RemoveDeco(const DecoData& deco);
    void RemoveAll();
    TileObject* GetDecoFromMap(TileCoordinate tile) const;
    void ShowEditMenu();
    void HideEditMenu();

    // The map's objects. A location without its master row gets no icon; a second icon for an id is
    // made, and look-ups find the first.
    void AddLocation(std::int32_t locationId);
    MapLocation* GetLocation(std::int32_t locationId) const;
    void UpdateNewMark(std::int32_t locationId, bool isNew);
    void UpdateSpotMark(std::int32_t locationId, bool open);
    void ShowLocationGuide(std::int32_t locationId);
    void HideLocationGuide();
    // Centres on the spot's location with input blocked, then reports the spot. A spot without its
    // master row, or whose location has no icon, does nothing.
    void FocusSpot(std::int32_t spotId);
    void Centering(engine::Vector3 world, float duration, std::function<void()> onComplete, bool addBlocker);
    void AddTrunk();
    void OpenTrunk(const DroppedItemEvent& event);
    // Production rewards are the production layer's to show.
    void AddDroppedItem(const DroppedItemEvent& event);

    const std::vector<engine::Ref<TileObject>>& DecoList() const { return _decoList; }
    const std::vector<engine::Ref<MapLocation>>& Locations() const { return _locations; }

    engine::Observable<TileCoordinate> OnPointerDown() const { return _onPointerDown.AsObservable(); }
    engine::Observable<TileCoordinate> OnPointerUp() const { return _onPointerUp.AsObservable(); }
    engine::Observable<std::int32_t> OnTouchLocation() const { return _onTouchLocation.AsObservable(); }
    engine::Observable<engine::Unit> OnTouchScreen() const { return _onTouchScreen.AsObservable(); }
    engine::Observable<engine::Unit> OnTouchTrunk() const { return _onTouchTrunk.AsObservable(); }
    engine::Observable<std::int32_t> OnOpenLocationWithMark() const {
        return _onOpenLocationWithMark.AsObservable();
    }
    engine::Observable<std::int32_t> OnTouchProduction() const { return _onTouchProduction.AsObservable(); }

protected:
    void OnDestroy() override;

private:
    void TouchScreen(const TouchData& touch);
    void PointerDownMap(const TouchData& touch);
    void PointerUpMap(const TouchData& touch);
    void DragDummyObject(engine::Vector2 screen);
    void StartDummy(const DecoData& deco);
    engine::Vector3 ScreenToWorld(engine::Vector2 screen) const;
    void AddBlocker();
    void RemoveBlocker();
    engine::Task<void> DropAnimation(DroppedItemEvent event, engine::CancellationToken token);

    Parts _parts;
    std::vector<engine::Ref<TileObject>> _decoList;
    std::vector<engine::Ref<MapLocation>> _locations;
    // Blockers this view holds while the camera moves; a view that goes gives them back, so that input
    // never stays blocked by a centring that did not end.
    std::int32_t _blockersHeld = 0;
    engine::Subject<TileCoordinate> _onPointerDown;
    engine::Subject<TileCoordinate> _onPointerUp;
    engine::Subject<std::int32_t> _onTouchLocation;
    engine::Subject<engine::Unit> _onTouchScreen;
    engine::Subject<engine::Unit> _onTouchTrunk;
    engine::Subject<std::int32_t> _onOpenLocationWithMark;
    engine::Subject<std::int32_t> _onTouchProduction;
};
