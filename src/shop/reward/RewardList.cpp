/*
 * Fills a stage's reward panel from the master tables. The stage row leads to its drop group,
 * whose entries become item data and are shared out between two icon lists by item type, and then
 * to its spot, which gives the character to show. An unknown stage changes nothing.
 */
#include "shop/reward/RewardList.h"

#include <vector>

#include "app/text/Word.h"
#include "app/toolkit/ExtensionMethod.h"
#include "assets/IconManager.h"
#include "masterdata/MasterData.h"

using Tarka::Setting::MasterData;

void RewardList::SetStage(int32_t stageId) {
    const auto& master = MasterData::Instance().Master();
    const auto stage = master.SpotStage ? master.SpotStage->ByID(stageId) : nullptr;
    if (!stage) return;
    std::vector<ItemData> drops;
    for (const auto& drop : MasterData::GetSpotStageDropGroup(*stage)) {
        const auto item = master.Item ? master.Item->ByID(drop->drop_item_id) : nullptr;
        drops.push_back(Nimbel::ExtensionMethod::ToItemData(item, drop->drop_count));
    }
    for (const ItemData& item : drops) {
        if (item.Type == ItemType::Material) {
            if (ItemIconList* materials = _parts.materials.Get()) materials->AddItem(item);
        } else if (item.Type != ItemType::Present) {
            if (ItemIconList* others = _parts.others.Get()) others->AddItem(item);
        }
    }
    // The lists are already filled here, so a stage whose spot has no row still shows its drops
    // and leaves the name and icon as they were.
    const auto spot = master.Spot ? master.Spot->ByID(stage->spot_id) : nullptr;
    if (!spot) return;
    if (engine::Text* name = _parts.characterName.Get())
        name->SetText(Word::CharacterName(spot->character).Name.value_or(""));
    if (engine::Image* icon = _parts.characterIcon.Get()) {
        IconManager* icons = IconManager::Instance();
        icon->SetSprite(icons ? icons->GetCharacterIcon(spot->character) : nullptr);
    }
}
