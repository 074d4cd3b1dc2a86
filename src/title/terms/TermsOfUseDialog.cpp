/*
 * Builds the terms dialog's template and runs the dialog. Start switches Agree off and
 * OpenTermsOfUse switches it on, while Agree, DisAgree and the back key all end in Answer with
 * their result. Awake has to come before Show, because it binds the animation that Show plays.
 */
#include "title/terms/TermsOfUseDialog.h"

#include <memory>
#include <utility>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "engine/core/GameObject.h"
#include "net/AppEnvironment.h"
#include "title/TitleServices.h"

void TermsOfUseDialog::RegisterTemplate(engine::TemplateRegistry& templates) {
    using Nimbel::UI::UIBuilder;
    UIBuilder::RegisterDialog(
        templates, Nimbel::UI::PrefabRegister().TermsOfUseDialog, {1200, 700},
        [](engine::GameObject& root, engine::GameObject& container) {
            UIBuilder::Localize(UIBuilder::Label(container, "Title", {1160, 60}, {0, 290}), "ui_tos");
            UIBuilder::Localize(UIBuilder::Label(container, "Body", {1160, 260}, {0, 120}), "ui_tos_body");
            const auto button = [&container](const std::string& buttonName, engine::Vector2 position,
                                             const char* key) {
                UIBuilder::ButtonParts made =
                    UIBuilder::MakeButton(container, buttonName, position, {300, 90});
                UIBuilder::Localize(*made.label, key);
                return made.button;
            };
            Parts parts;
            parts.termsOfUse = button("TermsOfUse", {0, -60}, TermsTitleKey);
            parts.agree = button("Agree", {180, -230}, "ui_tos_agree");
            parts.disAgree = button("DisAgree", {-180, -230}, "ui_tos_disagree");
            // The buttons travel through the constructor, so they are in place when Awake
            // subscribes to them.
            root.AddComponent<TermsOfUseDialog>(std::move(parts));
        });
}

void TermsOfUseDialog::Awake() {
    BindViewAnimation(GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>());
    if (auto* agree = _parts.agree.Get()) Subscribe(agree->OnClick(), [this] { Answer(UIDialogResult::Ok); });
    if (auto* disAgree = _parts.disAgree.Get())
        Subscribe(disAgree->OnClick(), [this] { Answer(UIDialogResult::Cancel); });
    if (auto* terms = _parts.termsOfUse.Get()) Subscribe(terms->OnClick(), [this] { OpenTermsOfUse(); });
}

void TermsOfUseDialog::Start() {
    // Agreeing is possible only to terms the player has had in front of them.
    if (engine::Button* agree = _parts.agree.Get()) agree->SetInteractable(false);
}

void TermsOfUseDialog::Show() {
    BoundAnimation()->Show();
}

// Needs no opened page: refusing is possible from the start, unlike agreeing.
void TermsOfUseDialog::OnBackKey() {
    Answer(UIDialogResult::Cancel);
}

// With no opener set, the page step is skipped and Agree is switched on all the same, so the
// player is not left with refusal as the only answer. Opening the page a second time merely
// enables the button again.
void TermsOfUseDialog::OpenTermsOfUse() {
    // The page opens in the web view (TitleServices::TermsPage).
    if (IPageOpener* pages = TitleServices::TermsPage.Get())
        pages->OpenPage(TermsTitleKey, Tarka::Network::AppEnvironment::TermOfUse());
    // Whether or not the page loads: it was offered.
    if (engine::Button* agree = _parts.agree.Get()) agree->SetInteractable(true);
}
