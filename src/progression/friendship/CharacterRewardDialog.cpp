/*
 * Connects the friendship dialog's model to its view and builds the dialog's template. Show gives
 * the model its resident, the model publishes a state, and the subscription passes that state to
 * the view. The three ways of closing all end in Hide.
 */
#include "progression/friendship/CharacterRewardDialog.h"

#include <utility>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "engine/ui/RectTransform.h"
#include "progression/friendship/CharacterRewardCell.h"

void CharacterRewardDialog::Show(int32_t characterId) {
    // The resident is chosen before the animation starts, so the window does not come in without
    // one.
    Model()->SetCharacter(characterId);
    ViewAnimation().Show();
}

void CharacterRewardDialog::SubscribeEvent() {
    CharacterRewardView& view = *View();
    Subscribe(view.OnClose(), [this] { Hide(); });
    Subscribe(view.OnBlockerTap(), [this] { Hide(); });
    // Holding the view by reference works because the template puts view and dialog on the same
    // root object.
    Subscribe(Model()->State(), [&view](const CharacterRewardState& state) { view.Show(state); });
}

void CharacterRewardDialog::RegisterTemplate(engine::TemplateRegistry& templates) {
    using Nimbel::UI::UIBuilder;
    // The cell goes in along with the dialog, because the list needs its template as soon as
    // rewards are shown.
    CharacterRewardCell::RegisterTemplate(templates);
    const Nimbel::UI::PrefabRegister slots;
    templates.Register(slots.CharacterRewardDialog, [name = slots.CharacterRewardDialog] {
        auto root = std::make_unique<engine::GameObject>(name);
        const UIBuilder::DimmedParts dimmed = UIBuilder::DimmedDialogContainer(*root, {1400, 900});
        engine::GameObject& window = *dimmed.window;
        CharacterRewardView::Parts parts;
        parts.blocker = dimmed.blocker;
        parts.stand = &UIBuilder::ImagePanel(window, "Stand", {400, 600});
        parts.stand->SetRaycastTarget(false);
        engine::RectTransform::Of(parts.stand->GetGameObject())->SetAnchoredPosition({-450, 0});
        parts.levelText = &UIBuilder::Label(window, "Level", {200, 80}, {-450, 350});
        engine::Image& bar = UIBuilder::ImagePanel(window, "ProgressBar", {380, 40});
        bar.SetRaycastTarget(false);
        // The bar shows progress by the image's fill amount, which has an effect only on a filled
        // image.
        bar.SetType(engine::Image::Type::Filled);
        engine::RectTransform::Of(bar.GetGameObject())->SetAnchoredPosition({-450, -340});
        parts.progressBar = &bar.GetGameObject().AddComponent<ProgressBar>();
        parts.progressBar->SetProgressImage(&bar);
        parts.progressText = &UIBuilder::Label(window, "Progress", {380, 60}, {-450, -390});
        engine::GameObject& list = UIBuilder::Panel(window, "List", {820, 760}, {200, -20});
        parts.list = &list.AddComponent<engine::RecycledList>();
        parts.close = UIBuilder::MakeButton(window, "Close", {600, 400}, {120, 90}).button;
        // The view is added before the presenter, once all parts have been collected; moving them
        // leaves the local parts unusable.
        root->AddComponent<CharacterRewardView>(std::move(parts));
        root->AddComponent<CharacterRewardDialog>();
        return root;
    });
}
