#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/Vector3.h"
#include "engine/input/EventHandlers.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Image.h"
#include "playerdata/town/DecoData.h"
#include "town/map/TileObjectViewUtil.h"

// The deco being placed or moved, drawn over the map in a world-space canvas with its footprint cells
// under it, blue where it may stand and red where it may not. Dragging it reports the finger's screen point.
class MovingDummyTileObject : public engine::Component,
                              public engine::IBeginDragHandler,
                              public engine::IDragHandler,
                              public engine::IEndDragHandler {
public:
    // The canvas holds 100 units a world unit.
    static constexpr float CanvasUnitsPerWorldUnit = 100;
    // One footprint cell: an image, copied per cell.
    static constexpr const char* CellTemplate = "MapDummyCell";

    struct Parts {
        engine::Ref<engine::Image> dummyTileObjectImage;
        std::string gridOrigin = CellTemplate;
        engine::Ref<engine::Transform> gridsRoot;
    };

    explicit MovingDummyTileObject(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    bool IsFlipped = false;

    void Init(std::int32_t decoId, bool isFlipped, TileCoordinate tile, engine::Vector3 cellSize);
    void Flip(bool isFlipped);
    // Blue cells where the deco may stand, red where it may not.
    void SetEnable(bool allowed);
    void Move(engine::Vector3 world);

    const std::vector<engine::Ref<engine::Image>>& Grids() const { return _grids; }
    engine::Observable<engine::Vector2> OnMove() const { return _onMove.AsObservable(); }

    void OnBeginDrag(engine::PointerEventData& eventData) override { _onMove.OnNext(eventData.position); }
    void OnDrag(engine::PointerEventData& eventData) override { _onMove.OnNext(eventData.position); }
    void OnEndDrag(engine::PointerEventData& eventData) override { _onMove.OnNext(eventData.position); }

    // The footprint cell's template.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

private:
    // The footprint as a diamond of isometric cells, origin cell first.
    void CreateGrid();

    Parts _parts;
    engine::Vector3 _cellSize;
    TileSize _size;
    std::vector<engine::Ref<engine::Image>> _grids;
    engine::Subject<engine::Vector2> _onMove;
};
