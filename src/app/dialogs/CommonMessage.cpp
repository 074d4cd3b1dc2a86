/*
 * Builds and runs a message dialog with a single button. One builder serves three templates that
 * differ in name and size, and it hands the component its labels and button. Awake connects the
 * button to Answer, and Show fills in the texts, adds the caller's callback and starts the
 * animation.
 */
#include "app/dialogs/CommonMessage.h"

#include <memory>
#include <utility>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/UITemplates.h"
#include "engine/core/GameObject.h"

namespace {

using Nimbel::UI::UIBuilder;

std::unique_ptr<engine::GameObject> BuildMessage(const std::string& name, engine::Vector2 size) {
    auto root = UIBuilder::DialogRoot(name, size);
    engine::GameObject& container = UIBuilder::Window(*root);
    CommonMessage::Parts parts;
    parts.title = &UIBuilder::Label(container, "Title", {size.x - 40, 60});
    // The body gets what the title and button leave: a 1200 x 700 window has a title of 1160 x 60
    // and a body of 1160 x 500.
    parts.bodyText = &UIBuilder::Label(container, "Body", {size.x - 40, size.y - 200});
    UIBuilder::ButtonParts ok = UIBuilder::MakeButton(container, "Ok", UIBuilder::OkPosition);
    parts.ok = ok.button;
    parts.okText = ok.label;
    root->AddComponent<CommonMessage>(std::move(parts));
    return root;
}

}  // namespace

void CommonMessage::Awake() {
    BindViewAnimation(GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>());
    if (auto* ok = _parts.ok.Get()) Subscribe(ok->OnClick(), [this] { Answer(UIDialogResult::Ok); });
}

void CommonMessage::Show(const std::string& title, const std::string& body, const std::string& okText,
                         ClosedCallback callback) {
    if (auto* label = _parts.title.Get()) label->SetText(title);
    if (auto* label = _parts.okText.Get()) label->SetText(okText);
    if (auto* label = _parts.bodyText.Get()) label->SetText(body);
    // The callback is added before the animation starts, so it is in place however soon the dialog
    // closes.
    ChainOnDialogClosed(std::move(callback));
    GetViewAnimation().Show();
}

// Leaves texts and callbacks as they are and only starts the animation.
void CommonMessage::Show() {
    GetViewAnimation().Show();
}

void CommonMessage::OnBackKey() {
    // There is nothing to cancel in a plain message, so the back key counts as OK.
    Answer(UIDialogResult::Ok);
}

void CommonMessage::RegisterTemplate(engine::TemplateRegistry& templates) {
    using Nimbel::UI::UITemplates;
    templates.Register(UITemplates::CommonMessage, [] { return BuildMessage("CommonMessage", {1200, 700}); });
    templates.Register(UITemplates::CommonMessageSmall, [] {
        return BuildMessage("CommonMessageSmall", {900, 500});
    });
    const std::string notice = Nimbel::UI::PrefabRegister().TokuteiShoTorihiki;
    // The name is captured by value because the builder may run after this function has returned.
    templates.Register(notice, [notice] { return BuildMessage(notice, {1400, 900}); });
}
