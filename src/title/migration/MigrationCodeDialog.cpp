/*
 * Shows an issued code beside a user id and closes with an Ok result. The template builds the
 * widgets and hands them to the component as Parts, Awake ties the button to Confirm, and Show
 * fills the labels before it starts the animation.
 */
#include "title/migration/MigrationCodeDialog.h"

#include <memory>
#include <utility>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "engine/core/GameObject.h"

void MigrationCodeDialog::Awake() {
    BindViewAnimation(GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>());
    if (auto* ok = _parts.ok.Get()) Subscribe(ok->OnClick(), [this] { Confirm(); });
}

void MigrationCodeDialog::Show(int32_t userId, const std::string& code) {
    if (auto* label = _parts.userId.Get()) label->SetText(std::to_string(userId));
    if (auto* label = _parts.code.Get()) label->SetText(code);
    BoundAnimation()->Show();
}

void MigrationCodeDialog::Confirm() {
    // The result is set before the hide starts, so that it is in place by the time the dialog has
    // closed.
    SetResult(UIDialogResult::Ok);
    BoundAnimation()->Hide();
}

void MigrationCodeDialog::RegisterTemplate(engine::TemplateRegistry& templates) {
    using Nimbel::UI::UIBuilder;
    UIBuilder::RegisterDialog(
        templates, Nimbel::UI::PrefabRegister().MigrationCodeDialog, {1200, 700},
        [](engine::GameObject& root, engine::GameObject& container) {
            // The parts are gathered first because the component takes them in its constructor.
            Parts parts;
            parts.userId = &UIBuilder::Label(container, "UserId", {1100, 100}, {0, 150});
            parts.code = &UIBuilder::Label(container, "Code", {1100, 100}, {0, 20});
            parts.ok = UIBuilder::MakeButton(container, "Ok", {0, -200}).button;
            root.AddComponent<MigrationCodeDialog>(std::move(parts));
        });
}
