/*
 * Keeps the picture of a dragged deco and the cells of its footprint in step. Init stores the cell
 * size and the unturned footprint, and Flip and CreateGrid work from that state, so Init has to
 * come first. SetEnable tints only the cells that exist when it is called, while Init and Flip
 * replace them, so the colour has to be set again after either.
 */
#include "town/map/MovingDummyTileObject.h"

#include <memory>

#include "app/stack/UIConstant.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "town/TownMaster.h"

void MovingDummyTileObject::Init(std::int32_t decoId, bool isFlipped, TileCoordinate,
                                 engine::Vector3 cellSize) {
    // Cells are placed in the canvas's own units: a world cell of 1 by 0.5 becomes 100 by 50.
    _cellSize = cellSize * CanvasUnitsPerWorldUnit;
    const auto row = town::FindRow(town::Tables().Deco, decoId);
    // An id without a row leaves a footprint of 0 by 0, for which CreateGrid makes no cells.
    _size = row ? TileSize{row->size_x, row->size_y} : TileSize{};
    if (engine::Image* image = _parts.dummyTileObjectImage.Get()) {
        image->SetSprite(TileObjectViewUtil::GetTileObjectSpriteFromResources(decoId));
        image->SetNativeSize();
    }
    Flip(isFlipped);
    CreateGrid();
}

void MovingDummyTileObject::Flip(bool isFlipped) {
    IsFlipped = isFlipped;
    if (engine::Image* image = _parts.dummyTileObjectImage.Get())
        TileObjectViewUtil::SetFlip(image->GetGameObject().GetTransform(), isFlipped);
    CreateGrid();
}

void MovingDummyTileObject::SetEnable(bool allowed) {
    const engine::Color color =
        UIConstant::GetUIColor(allowed ? UIConstant::UIColor::TileBlue : UIConstant::UIColor::TileRed);
    for (const auto& cell : _grids) {
        if (cell) cell->SetColor(color);
    }
}

void MovingDummyTileObject::Move(engine::Vector3 world) {
    GetGameObject().GetTransform().SetPosition(world);
}

void MovingDummyTileObject::CreateGrid() {
    engine::Engine& engine = engine::Engine::Instance();
    engine::Transform* root = _parts.gridsRoot.Get();
    if (!root) return;
    // Destroying waits for the frame's end: the old cells are hidden at once so that none shows beside
    // the new ones.
    for (std::size_t i = 0; i < root->ChildCount(); ++i) {
        // Counting up works only because the destroy is deferred: if a child left at once, the
        // next would slide into its index and be skipped.
        engine::GameObject& child = root->GetChild(i).GetGameObject();
        child.SetActive(false);
        engine.Destroy(child);
    }
    _grids.clear();
    // _size stays unturned, so flipping twice gets back to the start: 2 by 1 turns into 1 by 2 and
    // back.
    const TileSize size = TileObjectViewUtil::GetFlippedSize(_size, IsFlipped);
    // i steps right and up, j left and up. With cells of 100 by 50, (1,0) lands at (50,25), (0,1)
    // at (-50,25) and (1,1) at (0,50).
    for (std::int32_t i = 0; i < size.x; ++i) {
        for (std::int32_t j = 0; j < size.y; ++j) {
            engine::GameObject* cell = engine.Instantiate(_parts.gridOrigin, root);
            if (!cell) return;
            cell->SetActive(true);
            // The template's own scale is kept.
            cell->GetTransform().SetLocalPosition({_cellSize.x * 0.5f * static_cast<float>(i - j),
                                                   _cellSize.y * 0.5f * static_cast<float>(i + j), 0});
            _grids.emplace_back(cell->GetComponent<engine::Image>());
        }
    }
}

void MovingDummyTileObject::RegisterTemplate(engine::TemplateRegistry& templates) {
    templates.Register(CellTemplate, [] {
        auto cell = std::make_unique<engine::GameObject>(CellTemplate);
        engine::RectTransform::Ensure(*cell).SetSizeDelta({100, 50});
        cell->AddComponent<engine::Image>().SetRaycastTarget(false);
        return cell;
    });
}
