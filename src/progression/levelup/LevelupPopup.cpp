/*
 * Fills and shows the popup for a new level and builds its templates. Each Show method packs its
 * values into a set-up function and passes it with a template name to AwaitedDialog::ShowAsync,
 * whose task it returns. The set-up receives the popup and calls the setters that popup needs.
 * RegisterTemplate builds one layout and registers it under three names, so the popups differ only
 * in what their set-up puts in.
 */
#include "progression/levelup/LevelupPopup.h"

#include <functional>
#include <optional>
#include <utility>

#include "app/screen/UIBuilder.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "app/text/TextManager.h"
#include "app/text/Word.h"
#include "assets/IconManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "playerdata/assets/AssetBundleName.h"
#include "progression/ProgressionServices.h"

void LevelupPopup::Awake() {
    BindViewAnimation(GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>());
    if (engine::Button* ok = _parts.okButton.Get())
        Subscribe(ok->OnClick(), [this] { Answer(UIDialogResult::Ok); });
    // Rows start hidden because a set-up may never call SetRewards, as for a spot without a new
    // drop. This has to run before the set-up, or it would hide the rows just filled.
    for (const auto& row : _parts.rewards) {
        if (LevelupReward* reward = row.Get()) reward->GetGameObject().SetActive(false);
    }
}

void LevelupPopup::SetRewards(const std::vector<LevelupRewardData>& rewards) {
    // The full list is kept, even what finds no row: with four entries and three rows, Rewards()
    // still returns four.
    _rewards = rewards;
    for (size_t i = 0; i < _parts.rewards.size(); ++i) {
        LevelupReward* row = _parts.rewards[i].Get();
        // A row that is not set still uses up its index, so its entry is dropped and not moved to
        // the next row.
        if (!row) continue;
        const bool shown = i < rewards.size();
        // Set both ways, so a later call with a shorter list also hides rows the earlier one had
        // shown.
        row->GetGameObject().SetActive(shown);
        if (shown) row->SetData(rewards[i]);
    }
}

void LevelupPopup::SetSprite(std::shared_ptr<const engine::Sprite> sprite) {
    if (engine::Image* image = _parts.mainImage.Get()) image->SetSprite(std::move(sprite));
}

void LevelupPopup::SetSprite(const std::string& bundleName, const std::string& spriteName) {
    if (auto sprite = _spriteLoader.LoadSprite(bundleName, spriteName)) SetSprite(std::move(sprite));
}

void LevelupPopup::SetTitle(const std::string& title, int32_t from, int32_t to) {
    // Kept apart from the labels, so From() and To() answer even when the template has no level
    // text.
    _from = from;
    _to = to;
    if (engine::Text* label = _parts.title.Get()) label->SetText(title);
    if (LevelupText* levels = _parts.levelText.Get()) levels->SetLevel(from, to);
}

engine::Task<UIDialogResult> LevelupPopup::ShowStageLevelUpAsync(int32_t spotId, int32_t from, int32_t to,
                                                                 int32_t resourceId) {
    std::optional<ItemData> unlocked;
    // Without the drop service the optional stays empty, and the popup comes up with no reward
    // row.
    if (ISpotDrops* drops = ProgressionServices::SpotDrops.Get()) unlocked = drops->GetNewDropItem(spotId, from, to);
    std::string title = Word::SpotName(spotId).Name.value_or("");
    // Everything is captured by value, so the function refers to nothing that ends with this
    // method, whenever ShowAsync runs it.
    std::function<void(LevelupPopup&)> setUp = [unlocked, title = std::move(title), from, to,
                                                resourceId](LevelupPopup& popup) {
        if (unlocked) popup.SetRewards(LevelupRewardData(LevelupRewardData::RewardType::UnlockItem, *unlocked));
        // With no icon manager the template's picture stays.
        if (IconManager* icons = IconManager::Instance())
            popup.SetSprite(icons->GetSpotIcon(std::to_string(resourceId)));
        popup.SetTitle(title, from, to);
    };
    return AwaitedDialog::ShowAsync<LevelupPopup>(Nimbel::UI::GlobalCanvas::Prefabs().LevelupStageDialog,
                                                  std::move(setUp));
}

engine::Task<UIDialogResult> LevelupPopup::ShowPlayerLevelUpAsync(int32_t from, int32_t to,
                                                                  std::vector<LevelupRewardData> rewards) {
    std::function<void(LevelupPopup&)> setUp = [from, to, rewards = std::move(rewards)](LevelupPopup& popup) {
        popup.SetRewards(rewards);
        popup.SetTitle(TextManager::Get("ui_levelup_user"), from, to);
    };
    return AwaitedDialog::ShowAsync<LevelupPopup>(Nimbel::UI::GlobalCanvas::Prefabs().LevelupPlayerDialog,
                                                  std::move(setUp));
}

engine::Task<UIDialogResult> LevelupPopup::ShowCharacterLevelUpAsync(int32_t characterId,
                                                                     std::vector<LevelupRewardData> rewards,
                                                                     int32_t from, int32_t to) {
    std::function<void(LevelupPopup&)> setUp = [characterId, from, to,
                                                rewards = std::move(rewards)](LevelupPopup& popup) {
        popup.SetRewards(rewards);
        // Goes through the popup's own sprite loader, which OnDestroy disposes.
        popup.SetSprite(Nimbel::AssetBundleName::GetCharacterStand(characterId), std::to_string(characterId));
        popup.SetTitle(TextManager::Get("ui_levelup_friendship"), from, to);
    };
    return AwaitedDialog::ShowAsync<LevelupPopup>(Nimbel::UI::GlobalCanvas::Prefabs().LevelupCharacterDialog,
                                                  std::move(setUp));
}

void LevelupPopup::RegisterTemplate(engine::TemplateRegistry& templates) {
    using Nimbel::UI::UIBuilder;
    // Parts collects the widgets while they are made, and the popup component is added last
    // because its constructor takes them complete.
    const auto fill = [](engine::GameObject& root, engine::GameObject& window) {
        Parts parts;
        parts.title = &UIBuilder::Label(window, "Title", {900, 90}, {0, 380});
        parts.mainImage = &UIBuilder::ImagePanel(window, "MainImage", {300, 300});
        parts.mainImage->SetRaycastTarget(false);
        engine::RectTransform::Of(parts.mainImage->GetGameObject())->SetAnchoredPosition({0, 190});
        engine::GameObject& levels = UIBuilder::Panel(window, "LevelText", {600, 70}, {0, 0});
        LevelupText::Parts levelParts;
        levelParts.from = &UIBuilder::Label(levels, "From", {240, 70}, {-180, 0});
        levelParts.to = &UIBuilder::Label(levels, "To", {240, 70}, {180, 0});
        parts.levelText = &levels.AddComponent<LevelupText>(std::move(levelParts));
        // Rows sit 90 apart at y -90, -180 and -270, and being 80 high they leave gaps of 10. A
        // fourth would land at -360, over the OK button's place at -390, so raising RewardRows
        // means moving the button too.
        for (int i = 0; i < RewardRows; ++i) {
            // A row, and in it the block of icon and text that a centring row sizes to its text.
            engine::GameObject& row = UIBuilder::Panel(window, "Reward" + std::to_string(i), {700, 80},
                                                       {0, -90.0f - 90.0f * static_cast<float>(i)});
            engine::GameObject& block = UIBuilder::Panel(row, "Block", {700, 80});
            LevelupReward::Parts rowParts;
            rowParts.icon = &ItemIcon::Create(block, "Icon", {80, 80});
            engine::RectTransform& icon = *engine::RectTransform::Of(rowParts.icon->GetGameObject());
            // Anchor and pivot at the left middle make x count from the block's left edge, so the
            // content stays in place at the left when the block's width changes. The icon covers 0
            // to 80 and the text starts at 100, a gap of 20.
            icon.SetAnchors({0, 0.5f}, {0, 0.5f});
            icon.SetPivot({0, 0.5f});
            icon.SetAnchoredPosition({0, 0});
            rowParts.text = &UIBuilder::Label(block, "Text", {560, 80});
            engine::RectTransform& text = *engine::RectTransform::Of(rowParts.text->GetGameObject());
            text.SetAnchors({0, 0.5f}, {0, 0.5f});
            text.SetPivot({0, 0.5f});
            text.SetAnchoredPosition({100, 0});
            // With this on, the block becomes as wide as the text's x plus its preferred width: a
            // text 200 wide at x 100 gives 300. When the icon is hidden the text moves to x 0, and
            // the same text gives 200.
            rowParts.centering = true;
            // The component sits on the row and not on the block, so switching its object off
            // hides icon and text together.
            parts.rewards.emplace_back(row.AddComponent<LevelupReward>(std::move(rowParts)));
        }
        UIBuilder::ButtonParts ok = UIBuilder::MakeButton(window, "Ok", {0, -390});
        UIBuilder::Localize(*ok.label, "ui_ok");
        parts.okButton = ok.button;
        root.AddComponent<LevelupPopup>(std::move(parts));
    };
    // The slot names come from a default register and not from GlobalCanvas, which the Show
    // methods ask for theirs; both have to give the same names for a template to be found.
    const Nimbel::UI::PrefabRegister slots;
    for (const std::string& name :
         {slots.LevelupStageDialog, slots.LevelupPlayerDialog, slots.LevelupCharacterDialog})
        UIBuilder::RegisterDialog(templates, name, {1000, 1000}, fill);
}
