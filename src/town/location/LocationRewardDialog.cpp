/*
 * Shows a stage's possible drops in an awaited dialog and builds that dialog's template. ShowAsync
 * opens it and passes the stage id to Show, which leaves the filling to the RewardList part. The
 * close button and the back key both end in Hide, whose empty answer completes the wait.
 */
#include "town/location/LocationRewardDialog.h"

#include <memory>
#include <string>

#include "app/screen/UIBuilder.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/ViewAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shop/reward/ItemIconList.h"

// The animation is added here, not in the template. A missing close button is tolerated, and the
// back key still closes the dialog.
void LocationRewardDialog::Awake() {
    BindViewAnimation(GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>());
    if (engine::Button* close = _parts.close.Get()) Subscribe(close->OnClick(), [this] { Hide(); });
}

// The id is captured by value, so the callback does not depend on this call's argument still
// existing.
engine::Task<UIDialogResult> LocationRewardDialog::ShowAsync(std::int32_t stageId) {
    return AwaitedDialog::ShowAsync<LocationRewardDialog>(
        Nimbel::UI::GlobalCanvas::Prefabs().LocationRewardDialog,
        [stageId](LocationRewardDialog& dialog) { dialog.Show(stageId); });
}

void LocationRewardDialog::Show(std::int32_t stageId) {
    if (RewardList* list = _parts.rewardList.Get()) list->SetStage(stageId);
}

// The factory keeps its own copy of the name, as it runs after this method has returned.
void LocationRewardDialog::RegisterTemplate(engine::TemplateRegistry& templates) {
    const std::string name = Nimbel::UI::PrefabRegister().LocationRewardDialog;
    templates.Register(name, [name] {
        using engine::GameObject;
        using Nimbel::UI::UIBuilder;
        auto root = std::make_unique<GameObject>(name);
        GameObject& window = UIBuilder::DialogContainer(*root, {1100, 800});
        engine::Text& title = UIBuilder::LocalizedLabel(window, "Title", {800, 80}, "ui_location_reward");
        engine::RectTransform::Ensure(title.GetGameObject()).SetAnchoredPosition({0, 330});
        RewardList::Parts list;
        const ItemIconList::Parts settings{.iconSize = 140, .iconSizeMulti = 110, .margin = 16};
        list.materials = &ItemIconList::Create(window, "Materials", {1000, 200}, settings);
        // Create takes a size but no position, so both icon lists are placed afterwards.
        engine::RectTransform::Of(list.materials->GetGameObject())->SetAnchoredPosition({0, 160});
        list.others = &ItemIconList::Create(window, "Others", {1000, 200}, settings);
        engine::RectTransform::Of(list.others->GetGameObject())->SetAnchoredPosition({0, -50});
        list.characterIcon = &UIBuilder::ImagePanel(window, "CharacterIcon", {120, 120});
        // The icon is decoration and must not catch taps.
        list.characterIcon->SetRaycastTarget(false);
        engine::RectTransform::Of(list.characterIcon->GetGameObject())->SetAnchoredPosition({-300, -240});
        list.characterName = &UIBuilder::Label(window, "CharacterName", {400, 60}, {0, -240});
        Parts parts;
        // The list parts must be complete by now, as they are moved into the component. It sits on
        // the window, while the dialog itself goes on the root.
        parts.rewardList = &window.AddComponent<RewardList>(std::move(list));
        UIBuilder::ButtonParts close = UIBuilder::MakeButton(window, "Close", {430, 330}, {160, 90});
        UIBuilder::Localize(*close.label, "ui_close");
        parts.close = close.button;
        root->AddComponent<LocationRewardDialog>(std::move(parts));
        return root;
    });
}
