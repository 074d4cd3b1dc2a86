/*
 * Shows one placed deco: Awake looks up the renderer and the sorting components, Init then gives
 * the deco its tile and picture, and SetPosition moves it.
 */
#include "town/map/TileObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "town/map/TileObjectViewUtil.h"

void TileObject::Awake() {
    engine::GameObject& object = GetGameObject();
    _mainSpriteRenderer = object.GetComponentInChildren<engine::SpriteRenderer>(true);
    _autoSortOrder = object.GetComponent<Nimbel::AutoSortOrder>();
    _autoSortZ = object.GetComponent<Nimbel::AutoSortZ>();
}

void TileObject::Init(std::int32_t decoId, TileCoordinate tile, bool isFlipped) {
    TileCoord = tile;
    TileObjectId = decoId;
    // The picture can only be set once Awake has found the renderer; the id and tile are kept
    // either way.
    if (engine::SpriteRenderer* sprite = _mainSpriteRenderer.Get()) {
        sprite->SetSprite(TileObjectViewUtil::GetTileObjectSpriteFromResources(decoId));
        TileObjectViewUtil::SetFlip(sprite->GetGameObject().GetTransform(), isFlipped);
    }
}

void TileObject::SetPosition(engine::Vector3 world) {
    GetGameObject().GetTransform().SetPosition(world);
    // Sorting is refreshed after the move so that it uses the new position.
    if (_autoSortOrder) _autoSortOrder->UpdateSortOrder();
    if (_autoSortZ) _autoSortZ->UpdateOrder();
}
