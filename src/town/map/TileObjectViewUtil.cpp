/*
 * Looks up a deco's footprint in the master data and turns it when mirrored: 3 by 1 becomes 1 by
 * 3.
 */
#include "town/map/TileObjectViewUtil.h"

#include "masterdata/MasterData.h"

TileSize TileObjectViewUtil::GetSizeWithFlipped(std::int32_t decoId, bool isFlipped) {
    const auto& table = Tarka::Setting::MasterData::Instance().Master().Deco;
    const auto row = table ? table->ByID(decoId) : nullptr;
    if (!row) return {};
    return GetFlippedSize({row->size_x, row->size_y}, isFlipped);
}
