/*
 * Fills one row of the friendship list from a reward's master row and builds the template such
 * rows are made from. SetData writes the level and the reached mark for any reward, then picks
 * text and picture by the reward's kind. RegisterTemplate stores a builder under the cell's slot,
 * which must be registered before a list can show these rows.
 */
#include "progression/friendship/CharacterRewardCell.h"

#include <memory>
#include <string>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/text/TextManager.h"
#include "app/text/Word.h"
#include "assets/IconManager.h"
#include "engine/ui/RectTransform.h"
#include "masterdata/MasterData.h"

void CharacterRewardCell::SetData(const CharacterRewardCellData& data) {
    const CharacterRewardMaster* row = data.Master.get();
    // Without a master row the cell is left exactly as it was, not emptied.
    if (!row) return;
    if (engine::Text* level = _parts.level.Get())
        level->SetText(TextManager::Get("ui_friendship_level") + std::to_string(row->level));
    if (engine::GameObject* mark = _parts.get.Get()) mark->SetActive(data.Achieved);
    engine::Text* text = _parts.text.Get();
    IconImage* picture = _parts.picture.Get();
    IconManager* icons = IconManager::Instance();
    switch (static_cast<CharacterRewardType>(row->reward_type)) {
        case CharacterRewardType::Item: {
            const auto& items = Tarka::Setting::MasterData::Instance().Master().Item;
            const auto item = items ? items->ByID(row->reward_item_id) : nullptr;
            // An item missing from the table falls back to type 0 and number 0, which are still
            // passed to the name and icon lookups; a name that is not found gives an empty text.
            const int32_t type = item ? item->item_type : 0;
            const int32_t number = item ? item->item_number : 0;
            if (text) text->SetText(Word::ItemName(type, number).Name.value_or(""));
            if (picture) picture->Replace(type, number);
            break;
        }
        case CharacterRewardType::Profile:
            if (text) text->SetText(TextManager::Get("ui_friendship_profile"));
            // These icons come from the manager itself, so a missing instance leaves the picture
            // as it is. The item branch needs no such check because it calls only the picture.
            if (picture && icons) picture->ReplaceSprite(icons->GetCharacterProfileIcon());
            break;
        case CharacterRewardType::Map:
            if (text) text->SetText(TextManager::Get("ui_friendship_map"));
            if (picture && icons) picture->ReplaceSprite(icons->GetCharacterMapIcon(row->character_id));
            break;
        case CharacterRewardType::Emote:
            if (text) text->SetText(TextManager::Get("ui_friendship_emote"));
            break;
        default:
            // A kind this client does not know: its level and mark, nothing to name.
            if (text) text->SetText("");
            break;
    }
}

void CharacterRewardCell::RegisterTemplate(engine::TemplateRegistry& templates) {
    const Nimbel::UI::PrefabRegister slots;
    // The slot name is copied into the builder, since slots is gone by the time the builder runs.
    templates.Register(slots.CharacterRewardCellPrefab, [name = slots.CharacterRewardCellPrefab] {
        using Nimbel::UI::UIBuilder;
        auto root = std::make_unique<engine::GameObject>(name);
        engine::RectTransform::Ensure(*root).SetSizeDelta({800, Height});
        Parts parts;
        // Offsets count from the row's centre. In a width of 800 the level spans -390 to -170, the
        // picture -150 to -30, the text -10 to 310 and the mark 310 to 390, so widening one part
        // means moving its neighbours.
        parts.level = &UIBuilder::Label(*root, "Level", {220, 60}, {-280, 0});
        engine::Image& picture = UIBuilder::ImagePanel(*root, "Picture", {120, 120});
        // Neither the picture nor the mark takes touches, so they do not stand between a finger
        // and the list.
        picture.SetRaycastTarget(false);
        engine::RectTransform::Of(picture.GetGameObject())->SetAnchoredPosition({-90, 0});
        parts.picture = &picture.GetGameObject().AddComponent<IconImage>();
        parts.text = &UIBuilder::Label(*root, "Text", {320, 60}, {150, 0});
        engine::Image& mark = UIBuilder::ImagePanel(*root, "Get", {80, 80});
        mark.SetRaycastTarget(false);
        engine::RectTransform::Of(mark.GetGameObject())->SetAnchoredPosition({350, 0});
        parts.get = &mark.GetGameObject();
        root->AddComponent<CharacterRewardCell>(std::move(parts));
        return root;
    });
}
