/*
 * Shows a received reward as a dialog with two alternative parts, one for an item and one for a
 * spot. RegisterTemplate builds the window and hands its parts to the component, and Awake binds
 * the animation and the close button. A Show method then switches to its part, fills it and starts
 * the show animation; the two spot variants differ only in their text and share ShowSpotPart.
 * Every way of closing goes through Hide, which gives the answer.
 */
#include "shop/reward/RewardDialog.h"

#include <string>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/ViewAnimation.h"
#include "app/text/TextManager.h"
#include "app/text/Word.h"
#include "assets/IconManager.h"
#include "engine/ui/RectTransform.h"
#include "masterdata/MasterData.h"

namespace {

std::string SpotName(int32_t spotId) {
    // The name is optional; the fallback keeps the sentence buildable for a spot that has none.
    return Word::SpotName(spotId).Name.value_or("");
}

}  // namespace

void RewardDialog::Awake() {
    BindViewAnimation(GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>());
    // The button takes the same path as the back key, so both give the same answer.
    if (engine::Button* close = _parts.close.Get()) Subscribe(close->OnClick(), [this] { Hide(); });
}

void RewardDialog::Hide() {
    Answer(UIDialogResult::Ok);
}

void RewardDialog::ShowItem(const ItemData& item) {
    // Both parts are set explicitly, since the template leaves them both active and they occupy
    // the same place.
    if (engine::GameObject* spot = _parts.spotReward.Get()) spot->SetActive(false);
    if (engine::GameObject* part = _parts.itemReward.Get()) part->SetActive(true);
    if (engine::Text* desc = _parts.itemDesc.Get())
        desc->SetText(TextManager::ReplaceWithKey("ui_quest_reward_item", "name",
                                                  Word::ItemName(item.Type, item.Id).Name.value_or("")));
    if (ItemIcon* icon = _parts.itemIcon.Get()) {
        icon->GetGameObject().SetActive(true);
        icon->SetItem(item);
    }
    // Started last, after text and picture are filled in, so the dialog does not appear with stale
    // content.
    if (Nimbel::UI::ViewAnimation* animation = BoundAnimation()) animation->Show();
}

void RewardDialog::ShowSpot(int32_t spotId) {
    ShowSpotPart(spotId, TextManager::ReplaceWithKey("ui_quest_reward_spot", "spot", SpotName(spotId)));
}

void RewardDialog::ShowLocationAndSpot(int32_t locationId, int32_t spotId) {
    // Filled in two passes: the first looks the sentence up by key and puts in the spot, the
    // second works on that result and puts in the location.
    const std::string withSpot =
        TextManager::ReplaceWithKey("ui_quest_reward_location", "spot", SpotName(spotId));
    ShowSpotPart(spotId,
                 TextManager::Replace(withSpot, "location", Word::LocationName(locationId).Name.value_or("")));
}

void RewardDialog::ShowSpotPart(int32_t spotId, std::string text) {
    if (engine::GameObject* item = _parts.itemReward.Get()) item->SetActive(false);
    if (engine::GameObject* part = _parts.spotReward.Get()) part->SetActive(true);
    if (engine::Text* desc = _parts.spotDesc.Get()) desc->SetText(std::move(text));
    if (engine::Image* image = _parts.spotImage.Get()) {
        // The picture is a name in the loaded icons; a spot without a row or a picture shows the blank.
        const auto& spots = Tarka::Setting::MasterData::Instance().Master().Spot;
        // The spot table itself may be absent as well as the row; both leave spot null and lead to
        // the blank picture.
        const auto spot = spots ? spots->ByID(spotId) : nullptr;
        IconManager* icons = IconManager::Instance();
        // Without an icon manager the image keeps the sprite it had. The icon is looked up by
        // resource_id, not by the spot's own id.
        if (icons) image->SetSprite(spot ? icons->GetSpotIcon(std::to_string(spot->resource_id)) : icons->Empty());
    }
    if (Nimbel::UI::ViewAnimation* animation = BoundAnimation()) animation->Show();
}

void RewardDialog::RegisterTemplate(engine::TemplateRegistry& templates) {
    using Nimbel::UI::UIBuilder;
    const Nimbel::UI::PrefabRegister slots;
    UIBuilder::RegisterDialog(
        templates, slots.RewardDialog, {900, 700}, [](engine::GameObject& root, engine::GameObject& window) {
            Parts parts;
            // Both parts have the same size and position, so only one may be active at a time.
            engine::GameObject& item = UIBuilder::Panel(window, "ItemReward", {860, 480}, {0, 60});
            parts.itemReward = &item;
            parts.itemIcon = &ItemIcon::Create(item, "ItemIcon", {200, 200});
            // Create takes no position, so the icon is moved afterwards to make room for the
            // description below it.
            engine::RectTransform::Of(parts.itemIcon->GetGameObject())->SetAnchoredPosition({0, 100});
            parts.itemDesc = &UIBuilder::Label(item, "Desc", {840, 140}, {0, -120});
            engine::GameObject& spot = UIBuilder::Panel(window, "SpotReward", {860, 480}, {0, 60});
            parts.spotReward = &spot;
            parts.spotImage = &UIBuilder::ImagePanel(spot, "SpotImage", {400, 260});
            parts.spotImage->SetRaycastTarget(false);
            engine::RectTransform::Of(parts.spotImage->GetGameObject())->SetAnchoredPosition({0, 90});
            parts.spotDesc = &UIBuilder::Label(spot, "Desc", {840, 140}, {0, -130});
            // Attached to the window and not to either part, so it stays available whichever part
            // is shown.
            UIBuilder::ButtonParts close = UIBuilder::MakeButton(window, "Close", {0, -270});
            UIBuilder::Localize(*close.label, "ui_ok");
            parts.close = close.button;
            // Added last, because the component takes its parts at construction and needs them
            // complete.
            root.AddComponent<RewardDialog>(std::move(parts));
        });
}
