/*
 * Fills one reward row from its data. SetData first dresses the icon by the reward's type, then
 * writes the text under the key that TextKey picks, and last fits the block around both. That
 * order matters, since the fit measures the text already set and checks whether the icon was
 * switched off.
 */
#include "progression/levelup/LevelupReward.h"

#include "app/text/TextManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

using RewardType = LevelupRewardData::RewardType;

std::string LevelupReward::TextKey(RewardType type) {
    switch (type) {
        case RewardType::GetItem:
            return "ui_levelup_reward_item";
        case RewardType::UnlockItem:
            return "ui_levelup_reward_material";
        case RewardType::RecoverHeart:
            return "ui_levelup_reward_recover";
        case RewardType::HeartMax:
            return "ui_levelup_reward_heart";
        case RewardType::CharacterEmote:
            return "ui_levelup_reward_character_emote";
        case RewardType::CharacterProfile:
            return "ui_levelup_reward_character_profile";
        case RewardType::CharacterMap:
            return "ui_levelup_reward_character_map";
    }
    return "";
}

void LevelupReward::SetData(const LevelupRewardData& data) {
    ItemIcon* icon = _parts.icon.Get();
    if (icon && data.Type != RewardType::GetItem) icon->SetHideCount();
    const bool residentReward = data.Type == RewardType::CharacterEmote ||
                                data.Type == RewardType::CharacterProfile ||
                                data.Type == RewardType::CharacterMap;
    // The three resident rewards show no icon; the fit below reads this state again through
    // ActiveSelf.
    if (icon && residentReward) icon->GetGameObject().SetActive(false);
    engine::Text* text = _parts.text.Get();
    if (text) text->SetText(TextManager::Get(TextKey(data.Type)));
    // The icon holds the item even where it is hidden.
    if (icon) icon->SetItem(data.Item);
    if (!_parts.centering || !text) return;
    engine::RectTransform* textRect = engine::RectTransform::Of(text->GetGameObject());
    if (!textRect) return;
    const float width = text->PreferredWidth();
    // Without a visible icon the text needs no room beside it, so it goes to x 0.
    if (!icon || !icon->GetGameObject().ActiveSelf()) textRect->SetAnchoredPosition({0, 0});
    engine::Transform* parent = text->GetTransform().Parent();
    // The text's x counts as the room the icon takes: a text 200 wide at x 80 gives a block of
    // 280, at x 0 one of 200.
    if (auto* block = parent ? engine::RectTransform::Of(parent->GetGameObject()) : nullptr)
        block->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                         width + textRect->AnchoredPosition().x);
}
