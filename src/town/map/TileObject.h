#pragma once

#include <cstdint>

#include "app/toolkit/AutoSortOrder.h"
#include "app/toolkit/AutoSortZ.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/world/SpriteRenderer.h"
#include "playerdata/town/DecoData.h"

// A placed deco on the town map: its picture, mirrored as placed, drawn in front of what stands higher up.
class TileObject : public engine::Component {
public:
    static constexpr const char* Template = "TileObject";

    std::int32_t TileObjectId = 0;
    TileCoordinate TileCoord;

    void Init(std::int32_t decoId, TileCoordinate tile, bool isFlipped);
    // Moves the deco and brings its drawing order and depth up to the new height.
    void SetPosition(engine::Vector3 world);

    engine::SpriteRenderer* MainSpriteRenderer() const { return _mainSpriteRenderer.Get(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::SpriteRenderer> _mainSpriteRenderer;
    engine::Ref<Nimbel::AutoSortOrder> _autoSortOrder;
    engine::Ref<Nimbel::AutoSortZ> _autoSortZ;
};
