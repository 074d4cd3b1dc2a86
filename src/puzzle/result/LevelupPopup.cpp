/*
 * Shows a level-up dialog in one of three slots and gives its answer through a task. Each Show
 * method gathers a title, levels and rewards, then passes AwaitedDialog::ShowAsync a callback that
 * fills the popup and, for a spot or a character, sets the picture. Awake connects the OK button
 * to the answer. The three dialogs share one hierarchy, registered under three names, and
 * RegisterTemplate has to run before any of them is shown.
 */
#include "puzzle/result/LevelupPopup.h"

#include <utility>

#include "app/screen/UIBuilder.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/UIStack.h"
#include "app/text/TextManager.h"
#include "app/text/Word.h"
#include "app/widgets/IconImage.h"
#include "assets/IconManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "playerdata/assets/AssetBundleName.h"
#include "puzzle/SpotUtil.h"

namespace {

std::string Levels(int32_t from, int32_t to) {
    return Word::Lv(from) + " > " + Word::Lv(to);
}

}  // namespace

void LevelupPopup::Awake() {
    BindViewAnimation(GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>());
    // Without a button the popup can still be closed, since the back key gives the same Ok answer.
    if (engine::Button* ok = _parts.okButton.Get())
        Subscribe(ok->OnClick(), [this] { Answer(UIDialogResult::Ok); });
}

// Stores the values for the accessors first, then shows them in whichever parts exist. Call it
// once per popup: reward rows are added and old ones are not removed, so a second call would lay
// new rows over the first.
void LevelupPopup::Fill(std::string title, int32_t from, int32_t to, std::vector<LevelupRewardData> rewards) {
    _from = from;
    _to = to;
    // The parameter is empty after this move, so the loop below reads the member.
    _rewards = std::move(rewards);
    if (engine::Text* label = _parts.title.Get()) label->SetText(std::move(title));
    if (engine::Text* label = _parts.levels.Get()) label->SetText(Levels(from, to));
    engine::Transform* list = _parts.rewards.Get();
    if (!list) return;
    for (size_t i = 0; i < _rewards.size(); ++i) {
        using Nimbel::UI::UIBuilder;
        const ItemData& item = _rewards[i].Item;
        engine::GameObject& row =
            UIBuilder::Panel(list->GetGameObject(), "Reward" + std::to_string(i), {600, 80});
        engine::Image& image = UIBuilder::ImagePanel(row, "Icon", {70, 70});
        image.SetRaycastTarget(false);
        IconImage& icon = image.GetGameObject().AddComponent<IconImage>();
        // An entry with an empty item still gets its row, with picture and count left unset, so
        // the row number keeps matching the index in _rewards.
        if (!item.IsEmpty()) icon.Replace(item.Type, item.Id);
        engine::Text& count = UIBuilder::Label(row, "Count", {400, 70});
        if (!item.IsEmpty()) count.SetText(Word::ItemCount(item.Count));
        // Rows are 80 high and 90 apart, which leaves a gap of 10: the first three stand at 0, -90
        // and -180.
        if (auto* rect = engine::RectTransform::Of(row))
            rect->SetAnchoredPosition({0, -90.0f * static_cast<float>(i)});
    }
}

engine::Task<UIDialogResult> LevelupPopup::ShowStageLevelUpAsync(int32_t spotId, int32_t from, int32_t to,
                                                                 int32_t resourceId) {
    std::vector<LevelupRewardData> rewards;
    // At most one reward. When the step between the levels brings no new drop, the list stays
    // empty and Fill makes no rows.
    if (std::optional<ItemData> item = SpotUtil::GetNewDropItem(spotId, from, to))
        rewards.emplace_back(LevelupRewardData::RewardType::UnlockItem, *item);
    std::string title = Word::SpotName(spotId).Name.value_or("");
    // This function is not a coroutine, so its locals end on return while the dialog may still be
    // open. The callback therefore owns its data by value.
    return AwaitedDialog::ShowAsync<LevelupPopup>(
        Nimbel::UI::GlobalCanvas::Prefabs().LevelupStageDialog,
        [title = std::move(title), from, to, rewards = std::move(rewards), resourceId](LevelupPopup& popup) {
            // The lambda is not mutable, so its captures are const and Fill receives copies.
            popup.Fill(title, from, to, rewards);
            engine::Image* image = popup._parts.picture.Get();
            IconManager* icons = IconManager::Instance();
            // The icon is looked up by the resource id written as decimal text, not by the spot
            // id; 7 becomes the key "7".
            if (image && icons) image->SetSprite(icons->GetSpotIcon(std::to_string(resourceId)));
        });
}

engine::Task<UIDialogResult> LevelupPopup::ShowPlayerLevelUpAsync(int32_t from, int32_t to,
                                                                  std::vector<LevelupRewardData> rewards) {
    // The title is looked up here, when the callback is created, not when the popup is filled. No
    // picture is set for the player.
    return AwaitedDialog::ShowAsync<LevelupPopup>(
        Nimbel::UI::GlobalCanvas::Prefabs().LevelupPlayerDialog,
        [title = TextManager::Get("ui_levelup_user"), from, to,
         rewards = std::move(rewards)](LevelupPopup& popup) { popup.Fill(title, from, to, rewards); });
}

// The levels come after the rewards here but before them in ShowPlayerLevelUpAsync. The character
// id and both levels are plain int32_t, so swapping them still compiles.
engine::Task<UIDialogResult> LevelupPopup::ShowCharacterLevelUpAsync(int32_t characterId,
                                                                     std::vector<LevelupRewardData> rewards,
                                                                     int32_t from, int32_t to) {
    return AwaitedDialog::ShowAsync<LevelupPopup>(
        Nimbel::UI::GlobalCanvas::Prefabs().LevelupCharacterDialog,
        [title = TextManager::Get("ui_levelup_friendship"), from, to, rewards = std::move(rewards),
         characterId](LevelupPopup& popup) {
            popup.Fill(title, from, to, rewards);
            // The portrait goes through the popup's own loader, which OnDestroy disposes, so the
            // load is tied to the life of this popup.
            if (engine::Image* image = popup._parts.picture.Get())
                popup._spriteLoader.ReplaceSprite(Nimbel::AssetBundleName::GetCharacterStand(characterId),
                                                  std::to_string(characterId), *image);
        });
}

void LevelupPopup::RegisterTemplate(engine::TemplateRegistry& templates) {
    using Nimbel::UI::UIBuilder;
    // A part changed in this builder changes in all three dialogs.
    const auto fill = [](engine::GameObject& root, engine::GameObject& window) {
        Parts parts;
        parts.title = &UIBuilder::Label(window, "Title", {900, 90}, {0, 380});
        parts.picture = &UIBuilder::ImagePanel(window, "Picture", {300, 300});
        parts.picture->SetRaycastTarget(false);
        engine::RectTransform::Of(parts.picture->GetGameObject())->SetAnchoredPosition({0, 180});
        parts.levels = &UIBuilder::Label(window, "Levels", {600, 70}, {0, 0});
        parts.rewards = &UIBuilder::Panel(window, "Rewards", {600, 300}, {0, -80}).GetTransform();
        UIBuilder::ButtonParts ok = UIBuilder::MakeButton(window, "Ok", {0, -380});
        UIBuilder::Localize(*ok.label, "ui_ok");
        parts.okButton = ok.button;
        root.AddComponent<LevelupPopup>(std::move(parts));
    };
    // The Show methods take their slot names from GlobalCanvas::Prefabs(), so the default names
    // used here have to match those.
    const Nimbel::UI::PrefabRegister slots;
    for (const std::string& name :
         {slots.LevelupStageDialog, slots.LevelupPlayerDialog, slots.LevelupCharacterDialog})
        UIBuilder::RegisterDialog(templates, name, {1000, 900}, fill);
}
