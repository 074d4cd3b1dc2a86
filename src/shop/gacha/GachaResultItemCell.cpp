/*
 * Writes a prize's amount and rarity into those of the cell's texts that are set.
 */
#include "shop/gacha/GachaResultItemCell.h"

#include <string>

#include "app/text/TextManager.h"

namespace {

std::string CountText(int32_t amount) {
    return "<b>x" + std::to_string(amount) + "</b>";
}

}  // namespace

void GachaResultItemCell::SetData(const Tarka::Response::GachaDrawResultItem& resultItem) {
    if (engine::Text* count = _parts.itemCount.Get()) count->SetText(CountText(resultItem.amount));
    if (engine::Text* rarity = _parts.rarity.Get()) {
        // Rarity 5 and above takes srColor; 4 and below keep the colour the text already has.
        if (resultItem.rarity > 4) rarity->SetColor(_parts.srColor);
        rarity->SetText(TextManager::Get("rarity_" + std::to_string(resultItem.rarity)));
    }
}
