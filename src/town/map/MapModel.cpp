/*
 * Edits the town layout one deco at a time and announces each step through subjects. BeginMoveDeco
 * or BeginPlaceDeco fills a working record, UpdateDecoCoord repositions it for each tile or flip,
 * and PlaceDeco writes it into the layout, whose entry stays untouched until then. EndMove closes
 * the edit and clears its state. A move remembers its entry by index, so code that replaces or
 * clears the list ends the move first. Saving copies the edited layout over the restore copy, and
 * leaving without saving copies it back.
 */
#include "town/map/MapModel.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/stack/GlobalCanvas.h"
#include "app/stack/UIDialogResult.h"
#include "app/text/TextManager.h"
#include "town/map/TileObjectViewUtil.h"
#include "town/storeroom/StoreRoomPresenter.h"

namespace {

// The tiles a deco covers, as a box whose maximum is exclusive. Origins come from stored layouts, so the
// sums are taken in 64 bits.
struct Footprint {
    std::int64_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;

    // A deco of 2 by 3 at (4, 5) gives x 4 to 6 and y 5 to 8, so it covers the tiles 4 and 5 by 5
    // to 7.
    explicit Footprint(const DecoData& deco) : xMin(deco.Coordinate.x), yMin(deco.Coordinate.y) {
        const TileSize size = TileObjectViewUtil::GetSizeWithFlipped(deco.Id, deco.IsFlipped);
        xMax = xMin + size.x;
        yMax = yMin + size.y;
    }
    Footprint(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1)
        : xMin(x0), yMin(y0), xMax(x1), yMax(y1) {}

    bool Empty() const { return xMin >= xMax || yMin >= yMax; }
    bool Covers(std::int64_t x, std::int64_t y) const {
        return x >= xMin && x < xMax && y >= yMin && y < yMax;
    }
    // Boxes that do not meet give a minimum at or above the maximum, which Empty reports.
    // Neighbours at x 0 to 2 and 2 to 4 share 2 to 2, so touching is not overlapping.
    Footprint Shared(const Footprint& other) const {
        return {std::max(xMin, other.xMin), std::max(yMin, other.yMin), std::min(xMax, other.xMax),
                std::min(yMax, other.yMax)};
    }
    bool Contains(const Footprint& other) const {
        return other.xMin >= xMin && other.yMin >= yMin && other.xMax <= xMax && other.yMax <= yMax;
    }
};

std::int32_t Restrict(std::int32_t desired, std::int32_t min, std::int32_t lastOrigin) {
    if (desired < min) return min;
    if (desired > lastOrigin) return lastOrigin;
    return desired;
}

}  // namespace

// Subscribers must be in place before this call, since the subject completes right after its one
// value.
void MapModel::Init() {
    _onInit.OnNext(this);
    _onInit.OnCompleted();
}

void MapModel::SetMapArea(const MapAreaData& area) {
    _mapArea = area;
    _onUpdateAvailableArea.OnNext(_mapArea);
}

// The free counts are not recomputed here; they follow the new layout at the next UpdateAllDeco.
void MapModel::InitMap(const MapEditData& layout) {
    // A move points into the layout that is replaced here.
    FinishMove();
    _restoreData = layout.Clone();
    _editingData = layout.Clone();
    PlaceAll();
}

void MapModel::UpdateAllDeco(const DecoCounts& owned) {
    _allDeco = owned;
    UpdateAvailableDecoData();
}

// Owning 3 of an id with 1 placed leaves 2. Only owned ids get an entry, so a placed deco that is
// no longer owned has none, and the code that adjusts counts checks for the entry first.
void MapModel::UpdateAvailableDecoData() {
    _availableDeco.clear();
    for (const auto& [decoId, count] : _allDeco) {
        const auto placed = std::ranges::count_if(
            _editingData.placedDecoList, [id = decoId](const DecoData& deco) { return deco.Id == id; });
        _availableDeco.insert_or_assign(decoId, count - static_cast<std::int32_t>(placed));
    }
}

// This only announces what is there and tells no one to drop earlier objects, which is why
// RestoreMap goes through CleanMap first.
void MapModel::PlaceAll() {
    for (const DecoData& deco : _editingData.placedDecoList) _onPlaceDeco.OnNext(deco);
    for (const auto& [locationId, location] : _editingData.locations) _onChangeLocationSkin.OnNext(location);
}

void MapModel::CleanMap() {
    // The moving deco's entry goes with the list.
    FinishMove();
    _editingData.placedDecoList.clear();
    // With nothing placed, every owned deco is free again.
    _availableDeco = _allDeco;
    _onCleanMap.OnNext();
}

void MapModel::RestoreMap() {
    CleanMap();
    _editingData = _restoreData.Clone();
    // The counts must be taken after the layout is back, because CleanMap has just set them as if
    // nothing were placed.
    UpdateAvailableDecoData();
    PlaceAll();
}

const DecoData* MapModel::MoveOriginDecoData() const {
    if (!_moveOriginIndex) return nullptr;
    return &_editingData.placedDecoList[*_moveOriginIndex];
}

const DecoData* MapModel::GetPlacedTileObject(TileCoordinate tile) const {
    for (const DecoData& deco : _editingData.placedDecoList)
        if (Footprint(deco).Covers(tile.x, tile.y)) return &deco;
    return nullptr;
}

bool MapModel::CanMoveTileObject(const DecoData* deco, const DecoData* origin) const {
    if (!deco) return false;
    const Footprint wanted(*deco);
    // A footprint without tiles cannot collide with anything.
    if (wanted.Empty()) return true;
    // A tile is taken when the first placed deco covering it is not `origin`. So every deco before the
    // origin takes the tiles it shares with the wanted footprint, and one after it only those that the
    // origin itself does not cover. Box against box, so a check is one pass over the layout.
    const auto& list = _editingData.placedDecoList;
    const auto originEntry =
        std::ranges::find_if(list, [origin](const DecoData& placed) { return &placed == origin; });
    // For a new deco `origin` is null and no entry matches, so one shared tile with a placed deco
    // is enough to refuse.
    const std::optional<Footprint> originFootprint =
        originEntry == list.end() ? std::nullopt : std::optional<Footprint>(Footprint(*originEntry));
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it == originEntry) continue;
        const Footprint shared = Footprint(*it).Shared(wanted);
        if (shared.Empty()) continue;
        // Take an origin at x 0 to 2 wanted at 1 to 3, in the same rows. A later deco at 2 to 4
        // shares 2 to 3, outside the origin, and refuses the move. A later deco at 1 to 2 shares
        // only tiles the origin covers and is passed over, but the same deco earlier in the list
        // would refuse.
        if (!originFootprint || it < originEntry || !originFootprint->Contains(shared)) return false;
    }
    return true;
}

TileCoordinate MapModel::RestrictedCoord(std::int32_t decoId, bool isFlipped, TileCoordinate desired) const {
    const TileSize size = TileObjectViewUtil::GetSizeWithFlipped(decoId, isFlipped);
    const TileBounds& area = _mapArea.Bounds();
    // With XMin 0, XMax 10 and a width of 3 the last origin is 7, so a wish for 9 becomes 7 and
    // one for -1 becomes 0.
    return {Restrict(desired.x, area.XMin(), area.XMax() - size.x),
            Restrict(desired.y, area.YMin(), area.YMax() - size.y)};
}

// Needs a moving deco. The mirroring is settled before the tile because the footprint's size
// depends on it: if a flip makes a deco 3 wide instead of 1 at x 9 in an area ending at 10, it is
// pushed back to 7.
void MapModel::UpdateDecoCoord(TileCoordinate tile, bool isFlipped) {
    DecoData& moving = *_movingDecoData;
    const bool wasFlipped = moving.IsFlipped;
    moving.IsFlipped = isFlipped;
    moving.Coordinate = RestrictedCoord(moving.Id, isFlipped, tile);
    if (wasFlipped != isFlipped) _onFlip.OnNext(isFlipped);
    _onMoveDeco.OnNext(moving.Coordinate);
    _onUpdateDecoArea.OnNext(CanMoveTileObject(&moving, MoveOriginDecoData()));
}

void MapModel::PointerUpMap(TileCoordinate tile) {
    if (!IsActive) return;
    // With a deco in hand a tap only moves it, even when another deco lies under the tile.
    if (_mode != EditMode::None) {
        UpdateDecoCoord(tile, _movingDecoData->IsFlipped);
        return;
    }
    if (const DecoData* placed = GetPlacedTileObject(tile)) BeginMoveDeco(*placed);
}

void MapModel::BeginMoveDeco(const DecoData& placed) {
    const auto& list = _editingData.placedDecoList;
    const auto entry =
        std::ranges::find_if(list, [&placed](const DecoData& deco) { return &deco == &placed; });
    if (entry == list.end()) return;
    _movingDecoData = entry->Clone();
    _moveOriginIndex = static_cast<std::size_t>(entry - list.begin());
    _mode = EditMode::MoveDeco;
    _onBeginMoveDeco.OnNext(*entry);
    // Setting the present position again publishes the start tile and whether it is free, and
    // pulls the copy inside the area if it stood outside.
    UpdateDecoCoord(_movingDecoData->Coordinate, _movingDecoData->IsFlipped);
}

void MapModel::BeginPlaceDeco(std::int32_t decoId) {
    const std::int32_t* available = _availableDeco.get(decoId);
    if (!available || *available == 0) return;
    _movingDecoData = DecoData(decoId, {0, 0}, false);
    _moveOriginIndex.reset();
    _mode = EditMode::PlaceDeco;
    // The view answers with the tile at the centre of the screen, which sets the start position.
    _onBeginPlaceDeco.OnNext(*_movingDecoData);
}

void MapModel::FlipDeco() {
    if (!_movingDecoData) return;
    UpdateDecoCoord(_movingDecoData->Coordinate, !_movingDecoData->IsFlipped);
}

void MapModel::PlaceDeco() {
    const DecoData* moving = _movingDecoData ? &*_movingDecoData : nullptr;
    // Without a moving deco the check is false, so `moving` is not null below. A refused placement
    // leaves the mode as it was, and positioning can go on.
    if (!CanMoveTileObject(moving, MoveOriginDecoData())) return;
    auto& list = _editingData.placedDecoList;
    if (_mode == EditMode::PlaceDeco) {
        list.push_back(moving->Clone());
        // An id that is not owned never gets a count.
        if (_availableDeco.contains(moving->Id)) --_availableDeco.at(moving->Id);
        _onPlaceDeco.OnNext(list.back());
    } else if (_mode == EditMode::MoveDeco) {
        DecoData& origin = list[*_moveOriginIndex];
        // Its object is found by the coordinate it leaves.
        _onStoreDeco.OnNext(origin);
        origin.Coordinate = moving->Coordinate;
        origin.IsFlipped = moving->IsFlipped;
        _onPlaceDeco.OnNext(origin);
    }
    // The entry is already rewritten here, so a completed move reports its new position, while a
    // cancelled one reports the old.
    FinishMove();
    _mapChanged = true;
}

void MapModel::StoreDeco() {
    if (_mode != EditMode::MoveDeco) {
        FinishMove();
        return;
    }
    // A copy: the entry removed is the first on the same origin tile, which may be this one.
    const DecoData origin = *MoveOriginDecoData();
    auto& list = _editingData.placedDecoList;
    list.erase(std::ranges::find(list, origin));
    // The index now names the next entry or the end of the list, so it is dropped before observers
    // can ask for the origin.
    _moveOriginIndex.reset();
    // A deco no longer owned goes without a count to return to.
    if (_availableDeco.contains(origin.Id)) ++_availableDeco.at(origin.Id);
    _mapChanged = true;
    _onStoreDeco.OnNext(origin);
    EndMove(origin);
}

void MapModel::FinishMove() {
    if (_mode == EditMode::None) return;
    std::optional<DecoData> origin;
    if (const DecoData* entry = MoveOriginDecoData()) origin = *entry;
    EndMove(origin);
}

void MapModel::EndMove(const std::optional<DecoData>& origin) {
    // Observers are told while the mode and the moving record still stand, so they can read what
    // is ending.
    _onFinishMoveDeco.OnNext(origin);
    _mode = EditMode::None;
    _movingDecoData.reset();
    _moveOriginIndex.reset();
}

void MapModel::OpenStoreRoom() {
    // A deco in hand is let go first, so the one chosen in the store room starts from no mode.
    FinishMove();
    StoreRoomPresenter& window = Nimbel::UI::GlobalCanvas::UIStack().Open<StoreRoomPresenter>(
        Nimbel::UI::GlobalCanvas::Prefabs().StoreRoomWindow,
        [this](StoreRoomPresenter& opened) { opened.Show(_allDeco, _availableDeco); });
    window.OnPostHide()
        .Subscribe(WhileAlive([this](std::int32_t decoId) { BeginPlaceDeco(decoId); }))
        .AddTo(window.DestroyCancellationToken());
}

void MapModel::SaveMap() {
    // A deco still in hand is not placed by saving: a moved one is saved where it stood, and a new
    // one is dropped.
    FinishMove();
    _restoreData = _editingData.Clone();
    _onSaveMap.OnNext(_editingData);
    FinishEdit(false);
}

void MapModel::FinishEdit(bool restore) {
    IsActive = false;
    _mapChanged = false;
    // The restored layout is published before the exit is announced.
    if (restore) RestoreMap();
    _onExitMap.OnNext();
}

void MapModel::ExitMap() {
    if (!IsActive) return;
    FinishMove();
    // The flag records completed edits, not a comparison of layouts: moving a deco away and back
    // again still brings up the question.
    if (!_mapChanged) {
        FinishEdit(true);
        return;
    }
    Nimbel::UI::GlobalCanvas::ShowPopup(
        std::string(), TextManager::Get("ui_edit_not_save"),
        [this, lifetime = std::weak_ptr<int>(_lifetime)](UIDialogResult answer) {
            if (lifetime.expired()) return;
            // Cancel (its button or the back key) keeps editing with the changes.
            if (answer != UIDialogResult::Cancel) FinishEdit(true);
        },
        Nimbel::UI::GlobalCanvas::PopupType::NoTitle);
}

// The key steps back one level at a time: with a deco in hand it only lets go of it, and the next
// press leaves the map.
void MapModel::OnBackKey() {
    if (_mode == EditMode::None)
        ExitMap();
    else
        FinishMove();
}
