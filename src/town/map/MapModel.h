#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/screen/BaseModel.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "playerdata/town/DecoData.h"
#include "playerdata/town/MapEditData.h"
#include "store/ItemCount.h"
#include "town/map/MapAreaData.h"

// The town map's model: the layout shown and edited, the last saved one, the decos owned and still free
// to place, and the deco being placed or moved. It holds every placement rule (where a deco may stand,
// whether its footprint is free, what placing, moving, mirroring, storing, saving and leaving do) and
// publishes each change for the map view; it draws nothing.
//
// A deco covers its footprint (TileObjectViewUtil::GetSizeWithFlipped) from its origin tile up: x .. x +
// w - 1 by y .. y + h - 1. The placed decos handed out by GetPlacedTileObject are entries of the edited
// layout, valid until the layout next changes.
class MapModel : public BaseModel {
public:
    enum class EditMode : std::int32_t {
        None = 0,
        PlaceDeco = 1,  // a new deco from the store room is being positioned
        MoveDeco = 2,   // a placed deco is being moved
    };
    using DecoCounts = ItemCount::Map;

    MapModel() = default;
    MapModel(const MapModel&) = delete;
    MapModel& operator=(const MapModel&) = delete;

    // Edit mode is open: the map presenter sets it when it shows the edit UI; leaving edit mode clears it.
    bool IsActive = false;

    // Set-up, by the map presenter.
    void Init() override;
    void SetMapArea(const MapAreaData& area);
    // The saved and the edited layout become two copies of `layout`, and every deco and location entry is
    // published. `layout` itself is never changed.
    void InitMap(const MapEditData& layout);
    // The owned decos by id; the counts free to place follow from them.
    void UpdateAllDeco(const DecoCounts& owned);

    // Edit operations, from the view's input and the store room's choice.
    void PointerUpMap(TileCoordinate tile);
    void BeginPlaceDeco(std::int32_t decoId);
    // `placed`: an entry of the edited layout, as GetPlacedTileObject gives it; any other is ignored.
    void BeginMoveDeco(const DecoData& placed);
    void FlipDeco();
    // The fix button: places the moving deco where it stands, when its footprint is free.
    void PlaceDeco();
    // The store button: a moved deco goes back to the store room; a new one is only cancelled.
    void StoreDeco();
    void FinishMove();
    void CancelMove() { FinishMove(); }
    // The store room button: the store room opens with the counts as they are, and the deco chosen there
    // begins to be placed once the window has closed.
    void OpenStoreRoom();
    void SaveMap();
    void ExitMap();
    void OnBackKey();

    // Whether `deco` may stand at its coordinate: no tile of its footprint is taken by a placed deco
    // other than `origin` (the same entry, not an equal one). False for no deco.
    bool CanMoveTileObject(const DecoData* deco, const DecoData* origin) const;
    // The first placed deco, in layout order, that covers the tile; null when none does.
    const DecoData* GetPlacedTileObject(TileCoordinate tile) const;
    // The origin nearest to `desired` at which the deco's footprint lies inside the area. The lower bound
    // is tested first, so a footprint wider than the area gets the minimum only when asked below it.
    TileCoordinate RestrictedCoord(std::int32_t decoId, bool isFlipped, TileCoordinate desired) const;

    EditMode Mode() const { return _mode; }
    // The deco being positioned: a new record while placing, a copy of the placed one while moving.
    const std::optional<DecoData>& MovingDecoData() const { return _movingDecoData; }
    // While moving, the placed deco itself; null otherwise.
    const DecoData* MoveOriginDecoData() const;
    const MapEditData& EditingData() const { return _editingData; }
    const MapEditData& RestoreData() const { return _restoreData; }
    const MapAreaData& MapArea() const { return _mapArea; }
    const DecoCounts& AllDeco() const { return _allDeco; }
    // Owned minus placed, per owned id; negative when more are placed than owned.
    const DecoCounts& AvailableDeco() const { return _availableDeco; }
    // The edited layout differs from the one editing began with or last saved.
    bool MapChanged() const { return _mapChanged; }

    engine::Observable<MapModel*> OnInit() const { return _onInit.AsObservable(); }
    engine::Observable<MapAreaData> OnUpdateAvailableArea() const {
        return _onUpdateAvailableArea.AsObservable();
    }
    // A deco to show at its coordinate.
    engine::Observable<DecoData> OnPlaceDeco() const { return _onPlaceDeco.AsObservable(); }
    // The deco object standing at the payload's coordinate goes.
    engine::Observable<DecoData> OnStoreDeco() const { return _onStoreDeco.AsObservable(); }
    // Every deco object goes.
    engine::Observable<engine::Unit> OnCleanMap() const { return _onCleanMap.AsObservable(); }
    engine::Observable<DecoData> OnBeginPlaceDeco() const { return _onBeginPlaceDeco.AsObservable(); }
    engine::Observable<DecoData> OnBeginMoveDeco() const { return _onBeginMoveDeco.AsObservable(); }
    // The moving deco's origin tile, each time it is set.
    engine::Observable<TileCoordinate> OnMoveDeco() const { return _onMoveDeco.AsObservable(); }
    // The moving deco's new mirroring, when it changes.
    engine::Observable<bool> OnFlip() const { return _onFlip.AsObservable(); }
    // Whether the moving deco may stand where it is.
    engine::Observable<bool> OnUpdateDecoArea() const { return _onUpdateDecoArea.AsObservable(); }
    // A placement or move ends: the placed deco for a move, none for a placement.
    engine::Observable<std::optional<DecoData>> OnFinishMoveDeco() const {
        return _onFinishMoveDeco.AsObservable();
    }
    // The edited layout itself, to be saved: the receiver keeps a copy.
    engine::Observable<MapEditData> OnSaveMap() const { return _onSaveMap.AsObservable(); }
    engine::Observable<engine::Unit> OnExitMap() const { return _onExitMap.AsObservable(); }
    engine::Observable<MapEditData::Location> OnChangeLocationSkin() const {
        return _onChangeLocationSkin.AsObservable();
    }

private:
    void UpdateAvailableDecoData();
    void PlaceAll();
    void CleanMap();
    void RestoreMap();
    void FinishEdit(bool restore);
    void UpdateDecoCoord(TileCoordinate tile, bool isFlipped);
    // Raises the end of the placement or move with `origin` and returns to None.
    void EndMove(const std::optional<DecoData>& origin);

    EditMode _mode = EditMode::None;
    std::optional<DecoData> _movingDecoData;
    // The moved entry's place in the edited list; a move keeps it there.
    std::optional<std::size_t> _moveOriginIndex;
    MapAreaData _mapArea;
    MapEditData _restoreData;
    MapEditData _editingData;
    DecoCounts _allDeco;
    DecoCounts _availableDeco;
    bool _mapChanged = false;
    // The exit popup answers after a frame or more: its callback acts only while the model lives.
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);

    engine::Subject<MapModel*> _onInit;
    engine::Subject<MapAreaData> _onUpdateAvailableArea;
    engine::Subject<DecoData> _onPlaceDeco;
    engine::Subject<DecoData> _onStoreDeco;
    engine::Subject<engine::Unit> _onCleanMap;
    engine::Subject<DecoData> _onBeginPlaceDeco;
    engine::Subject<DecoData> _onBeginMoveDeco;
    engine::Subject<TileCoordinate> _onMoveDeco;
    engine::Subject<bool> _onFlip;
    engine::Subject<bool> _onUpdateDecoArea;
    engine::Subject<std::optional<DecoData>> _onFinishMoveDeco;
    engine::Subject<MapEditData> _onSaveMap;
    engine::Subject<engine::Unit> _onExitMap;
    engine::Subject<MapEditData::Location> _onChangeLocationSkin;
};
