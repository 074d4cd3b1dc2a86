/*
 * Shows the hint of one challenge in a dialog whose closing is awaited. ShowAsync opens the
 * registered template and hands over a callback that fills it and, for the tutorial, adds the
 * arrow. Awake connects the close button and the area around the window to Answer, which settles
 * the result that the awaiting caller gets.
 */
#include "progression/challenge/ChallengeHintDialog.h"

#include <memory>
#include <string>

#include "app/screen/UIBuilder.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/TouchBlocker.h"
#include "app/stack/ViewAnimation.h"
#include "app/text/TextManager.h"
#include "app/toolkit/ExtensionMethod.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void ChallengeHintDialog::Awake() {
    BindViewAnimation(GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>());
    if (engine::Button* close = _parts.close.Get())
        Subscribe(close->OnClick(), [this] { Answer(UIDialogResult::Ok); });
    // The touch blocker is optional: without one the dialog still closes by its button or the back
    // key.
    if (Nimbel::UI::TouchBlocker* blocker = Nimbel::ExtensionMethod::GetTouchBlocker(GetGameObject()))
        Subscribe(blocker->OnClick(), [this] { Answer(UIDialogResult::Cancel); });
}

engine::Task<UIDialogResult> ChallengeHintDialog::ShowAsync(ChallengeCellData data, bool guideAtClose) {
    return AwaitedDialog::ShowAsync<ChallengeHintDialog>(
        Nimbel::UI::GlobalCanvas::Prefabs().ChallengeHintDialog,
        [data = std::move(data), guideAtClose](ChallengeHintDialog& dialog) {
            if (guideAtClose) dialog.ShowGuideAtClose();
            dialog.SetData(data);
        });
}

// Without a close button there is nothing to point at and no guide is made. An existing guide is
// reused.
void ChallengeHintDialog::ShowGuideAtClose() {
    engine::Button* close = _parts.close.Get();
    engine::RectTransform* target = close ? engine::RectTransform::Of(close->GetGameObject()) : nullptr;
    if (!target) return;
    if (!_uiGuide) {
        _uiGuide = engine::Engine::Instance().Instantiate<UIGuide>(
            Nimbel::UI::GlobalCanvas::Prefabs().UIGuide, &GetTransform());
    }
    if (UIGuide* guide = _uiGuide.Get()) guide->ShowGuide(*target, false, 0);
}

void ChallengeHintDialog::SetData(const ChallengeCellData& data) {
    if (engine::Text* hint = _parts.hint.Get())
        hint->SetText(TextManager::Get("challenge_hint_" + std::to_string(data.HintId)));
    if (engine::Text* desc = _parts.challengeDesc.Get()) desc->SetText(data.Description);
    if (ItemIcon* icon = _parts.itemIcon.Get()) icon->SetItem(data.Reward);
    if (engine::Text* count = _parts.progressCount.Get()) count->SetText(data.ProgressText());
    // The bar takes the row's ready Progress() value, where the list cell passes the current and
    // target counts separately.
    if (ProgressBar* bar = _parts.progressBar.Get()) bar->SetProgress(data.Progress());
}

void ChallengeHintDialog::RegisterTemplate(engine::TemplateRegistry& templates) {
    const std::string name = Nimbel::UI::PrefabRegister().ChallengeHintDialog;
    // The name is copied into the builder, which outlives this call.
    templates.Register(name, [name] {
        using engine::GameObject;
        using Nimbel::UI::UIBuilder;
        auto root = std::make_unique<GameObject>(name);
        // The contents go under the inner window; the root carries the dimmed area around it and,
        // at the end, the dialog component.
        GameObject& window = *UIBuilder::DimmedDialogContainer(*root, {1000, 700}).window;
        Parts parts;
        parts.challengeDesc = &UIBuilder::Label(window, "ChallengeDesc", {900, 80}, {0, 260});
        parts.hint = &UIBuilder::Label(window, "Hint", {900, 200}, {0, 100});
        ItemIcon& icon = ItemIcon::Create(window, "ItemIcon", {120, 120});
        engine::RectTransform::Ensure(icon.GetGameObject()).SetAnchoredPosition({-380, -60});
        parts.itemIcon = &icon;
        engine::Image& fill = UIBuilder::ImagePanel(window, "ProgressBar", {600, 30});
        engine::RectTransform::Ensure(fill.GetGameObject()).SetAnchoredPosition({60, -40});
        fill.SetRaycastTarget(false);
        auto& bar = fill.GetGameObject().AddComponent<ProgressBar>();
        bar.SetProgressImage(&fill);
        parts.progressBar = &bar;
        parts.progressCount = &UIBuilder::Label(window, "ProgressCount", {200, 50}, {60, -90});
        UIBuilder::ButtonParts close = UIBuilder::MakeButton(window, "Close", {0, -260});
        UIBuilder::Localize(*close.label, "ui_close");
        parts.close = close.button;
        // The component comes last, once Parts can refer to the finished children.
        root->AddComponent<ChallengeHintDialog>(std::move(parts));
        return root;
    });
}
