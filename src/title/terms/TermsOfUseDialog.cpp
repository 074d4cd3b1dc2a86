#include "title/terms/TermsOfUseDialog.h"

#include <memory>
#include <utility>

#include "app/text/LocalizeText.h"
#include "app/toolkit/CallbackChain.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/AppEnvironment.h"
#include "title/TitleServices.h"

namespace {

engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                          engine::Vector2 position) {
    engine::GameObject& child = parent.CreateChild(name);
    auto& rect = engine::RectTransform::Ensure(child);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return child;
}

void Label(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
           engine::Vector2 position, const char* key) {
    engine::GameObject& object = Panel(parent, name, size, position);
    object.AddComponent<engine::Text>().SetRaycastTarget(false);
    object.AddComponent<LocalizeText>(LocalizeText::Values{.textKey = key});
}

engine::Button* MakeButton(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                           const char* key) {
    engine::GameObject& object = Panel(parent, name, {300, 90}, position);
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    Label(object, "Label", {300, 90}, {0, 0}, key);
    return &button;
}

std::unique_ptr<engine::GameObject> BuildDialog(const std::string& name) {
    auto root = std::make_unique<engine::GameObject>(name);
    auto& rootRect = engine::RectTransform::Ensure(*root);
    rootRect.SetAnchors({0, 0}, {1, 1});
    rootRect.SetSizeDelta({0, 0});
    // The visible content sits under "Container", which the view animation fades and scales.
    engine::GameObject& container = Panel(*root, "Container", {1200, 700}, {0, 0});
    container.AddComponent<engine::Image>();
    Label(container, "Title", {1160, 60}, {0, 290}, "ui_tos");
    Label(container, "Body", {1160, 260}, {0, 120}, "ui_tos_body");
    TermsOfUseDialog::Parts parts;
    parts.termsOfUse = MakeButton(container, "TermsOfUse", {0, -60}, TermsOfUseDialog::TermsTitleKey);
    parts.agree = MakeButton(container, "Agree", {180, -230}, "ui_tos_agree");
    parts.disAgree = MakeButton(container, "DisAgree", {-180, -230}, "ui_tos_disagree");
    root->AddComponent<TermsOfUseDialog>(std::move(parts));
    return root;
}

}  // namespace

void TermsOfUseDialog::RegisterTemplate(engine::TemplateRegistry& templates, const std::string& name) {
    templates.Register(name, [name] { return BuildDialog(name); });
}

void TermsOfUseDialog::Awake() {
    _viewAnimation = &GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>();
    auto bind = [this](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        if (engine::Button* target = button.Get()) {
            target->OnClick()
                .Subscribe([action = std::move(action)](const engine::Unit&) { action(); })
                .AddTo(DestroyCancellationToken());
        }
    };
    bind(_parts.agree, [this] { Answer(UIDialogResult::Ok); });
    bind(_parts.disAgree, [this] { Answer(UIDialogResult::Cancel); });
    bind(_parts.termsOfUse, [this] { OpenTermsOfUse(); });
}

void TermsOfUseDialog::Start() {
    // Agreeing is possible only to terms the player has had in front of them.
    if (engine::Button* agree = _parts.agree.Get()) agree->SetInteractable(false);
}

void TermsOfUseDialog::Show() {
    Nimbel::ChainCallback(_viewAnimation->OnPostHide, [this] { PopFromStack(); });
    _viewAnimation->Show();
}

void TermsOfUseDialog::OnBackKey() {
    Answer(UIDialogResult::Cancel);
}

void TermsOfUseDialog::Answer(UIDialogResult result) {
    // An answer counts only when it starts the hide: a tap while the dialog closes cannot overturn the
    // one that closes it.
    if (_viewAnimation->IsRunningAnimation()) return;
    SetResult(result);
    _viewAnimation->Hide();
}

void TermsOfUseDialog::OpenTermsOfUse() {
    // The page opens in the web view (TitleServices::TermsPage).
    if (IPageOpener* pages = TitleServices::TermsPage.Get())
        pages->OpenPage(TermsTitleKey, Tarka::Network::AppEnvironment::TermOfUse());
    // Whether or not the page loads: it was offered.
    if (engine::Button* agree = _parts.agree.Get()) agree->SetInteractable(true);
}
