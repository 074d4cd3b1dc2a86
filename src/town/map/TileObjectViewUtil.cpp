#include "town/map/TileObjectViewUtil.h"

#include <cmath>

#include "assets/IconManager.h"
#include "engine/core/Transform.h"
#include "masterdata/MasterData.h"

TileSize TileObjectViewUtil::GetSizeWithFlipped(std::int32_t decoId, bool isFlipped) {
    const auto& table = Tarka::Setting::MasterData::Instance().Master().Deco;
    const auto row = table ? table->ByID(decoId) : nullptr;
    if (!row) return {};
    return GetFlippedSize({row->size_x, row->size_y}, isFlipped);
}

std::shared_ptr<const engine::Sprite> TileObjectViewUtil::GetTileObjectSpriteFromResources(
    std::int32_t decoId) {
    IconManager* icons = IconManager::Instance();
    return icons ? icons->GetDecoIcon(decoId) : engine::Sprite::None();
}

void TileObjectViewUtil::SetFlip(engine::Transform& transform, bool isFlipped) {
    engine::Vector3 scale = transform.LocalScale();
    scale.x = isFlipped ? -std::abs(scale.x) : std::abs(scale.x);
    transform.SetLocalScale(scale);
}
