/*
 * Fills one odds row: the rarity text and its chance, plus the prize's name when the row stands
 * for a prize.
 */
#include "shop/gacha/GachaPercentageCell.h"

#include <string>

#include "app/text/TextManager.h"
#include "app/text/Word.h"
#include "engine/core/GameObject.h"
#include "shop/gacha/GachaRatio.h"

void GachaPercentageCell::SetData(std::int32_t rarity, const ItemData& item, float percentage, bool displayItemName) {
    if (engine::Text* label = _parts.rarity.Get()) {
        // Neither this colour nor the hidden name is put back later, so a row is filled once and
        // then replaced, not reused.
        if (rarity > 4) label->SetColor(_parts.srColor);
        label->SetText(TextManager::Get("rarity_" + std::to_string(rarity)));
    }
    if (engine::Text* name = _parts.itemName.Get()) {
        if (displayItemName)
            name->SetText(Word::ItemName(item.Type, item.Id).Name.value_or(""));
        else
            name->GetGameObject().SetActive(false);
    }
    if (engine::Text* label = _parts.percentage.Get()) label->SetText(GachaRatio::Format(percentage));
}
