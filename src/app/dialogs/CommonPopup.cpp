/*
 * Builds the popup templates and gives them their behaviour. A builder lays out the window and
 * hands references to its labels and buttons to the component; Awake then binds the animation and
 * connects the buttons. Show fills in the texts, chains the callback and starts the animation.
 * Both buttons and the back key end in the inherited Answer, so they share one closing path.
 */
#include "app/dialogs/CommonPopup.h"

#include <memory>
#include <utility>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/UITemplates.h"
#include "engine/core/GameObject.h"

namespace {

using Nimbel::UI::UIBuilder;

// The labels are sized from the window: 1200 by 700 gives a body of 1160 by 500, and 900 by 500
// gives one of 860 by 300.
std::unique_ptr<engine::GameObject> BuildPopup(const std::string& name, engine::Vector2 size,
                                               bool withTitle) {
    auto root = UIBuilder::DialogRoot(name, size);
    engine::GameObject& container = UIBuilder::Window(*root);
    CommonPopup::Parts parts;
    // Without a title the reference stays empty, and Show then drops the title text it is given.
    if (withTitle) parts.title = &UIBuilder::Label(container, "Title", {size.x - 40, 60});
    parts.bodyText = &UIBuilder::Label(container, "Body", {size.x - 40, size.y - 200});
    UIBuilder::ButtonParts ok = UIBuilder::MakeButton(container, "Ok", UIBuilder::OkPosition);
    UIBuilder::ButtonParts cancel = UIBuilder::MakeButton(container, "Cancel", UIBuilder::CancelPosition);
    parts.ok = ok.button;
    parts.okText = ok.label;
    parts.cancel = cancel.button;
    parts.cancelText = cancel.label;
    root->AddComponent<CommonPopup>(std::move(parts));
    return root;
}

// The store review request keeps its texts in the template.
std::unique_ptr<engine::GameObject> BuildReviewDialog(const std::string& name) {
    auto root = BuildPopup(name, {1000, 600}, true);
    // This refers into the component owned by root. Localizing dereferences the title, so the
    // popup has to be built with one.
    const auto& parts = root->GetComponent<CommonPopup>()->GetParts();
    UIBuilder::Localize(*parts.title, "ui_review");
    UIBuilder::Localize(*parts.bodyText, "ui_review_body");
    UIBuilder::Localize(*parts.okText, "ui_review_ok");
    UIBuilder::Localize(*parts.cancelText, "ui_review_no");
    return root;
}

// Skips an empty reference, which lets one Show serve the templates with and without a title.
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* target = label.Get()) target->SetText(text);
}

}  // namespace

void CommonPopup::Awake() {
    // Show dereferences this binding, so Awake must have run before the popup is shown.
    BindViewAnimation(GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>());
    if (auto* ok = _parts.ok.Get()) Subscribe(ok->OnClick(), [this] { Answer(UIDialogResult::Ok); });
    if (auto* cancel = _parts.cancel.Get())
        Subscribe(cancel->OnClick(), [this] { Answer(UIDialogResult::Cancel); });
}

void CommonPopup::Show(const std::string& title, const std::string& body, const std::string& okText,
                       const std::string& cancelText, ClosedCallback callback) {
    SetLabel(_parts.title, title);
    SetLabel(_parts.okText, okText);
    SetLabel(_parts.cancelText, cancelText);
    SetLabel(_parts.bodyText, body);
    // Adds to callbacks chained earlier instead of replacing them.
    ChainOnDialogClosed(std::move(callback));
    GetViewAnimation().Show();
}

void CommonPopup::Show() {
    GetViewAnimation().Show();
}

void CommonPopup::OnBackKey() {
    Answer(UIDialogResult::Cancel);
}

void CommonPopup::RegisterTemplate(engine::TemplateRegistry& templates) {
    using Nimbel::UI::UITemplates;
    templates.Register(UITemplates::CommonPopup, [] { return BuildPopup("CommonPopup", {1200, 700}, true); });
    templates.Register(UITemplates::CommonPopupSmall, [] {
        return BuildPopup("CommonPopupSmall", {900, 500}, true);
    });
    templates.Register(UITemplates::CommonPopupNoTitle, [] {
        return BuildPopup("CommonPopupNoTitle", {1200, 700}, false);
    });
    templates.Register(UITemplates::CommonPopupSmallNoTitle, [] {
        return BuildPopup("CommonPopupSmallNoTitle", {900, 500}, false);
    });
    // The name is both the registration key and the root object's name; the lambda copies it
    // because it outlives this function.
    const std::string review = Nimbel::UI::PrefabRegister().ReviewDialog;
    templates.Register(review, [review] { return BuildReviewDialog(review); });
}
