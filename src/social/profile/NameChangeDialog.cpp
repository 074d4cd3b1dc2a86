/*
 * Awake sets the length limit and wires both buttons, Show fills the input and keeps the name in
 * _currentName, and each way out passes a string to Hide. Awake must run before Show, which plays
 * the animation bound there. The typed text is passed on as it stands, so an empty or unchanged
 * name is answered like any other.
 */
#include "social/profile/NameChangeDialog.h"

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/ViewAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void NameChangeDialog::Awake() {
    BindViewAnimation(GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>());
    if (engine::InputField* input = _parts.textInput.Get()) input->SetCharacterLimit(NameLimit);
    if (engine::Button* close = _parts.closeButton.Get())
        Subscribe(close->OnClick(), [this] { Hide(_currentName); });
    if (engine::Button* change = _parts.changeButton.Get()) {
        // The input is read at the click, so the answer is the text as it stands at that moment.
        Subscribe(change->OnClick(), [this] {
            engine::InputField* input = _parts.textInput.Get();
            Hide(input ? input->GetText() : std::string());
        });
    }
}

void NameChangeDialog::Show(const std::string& currentName) {
    _currentName = currentName;
    // Filling in the name is not an edit by the player, so listeners for text changes are not
    // told.
    if (engine::InputField* input = _parts.textInput.Get()) input->SetTextWithoutNotify(currentName);
    BoundAnimation()->Show();
}

void NameChangeDialog::RegisterTemplate(engine::TemplateRegistry& templates) {
    using Nimbel::UI::UIBuilder;
    UIBuilder::RegisterDialog(
        templates, Nimbel::UI::PrefabRegister().NameChangeDialog, {900, 500},
        [](engine::GameObject& root, engine::GameObject& window) {
            UIBuilder::LocalizedLabel(window, "Title", {800, 80}, "ui_profile_change_name");
            Parts parts;
            engine::Image& field = UIBuilder::ImagePanel(window, "Input", {700, 90});
            // The input shares the object of its background image and writes into a child label 20
            // narrower, 680 in 700.
            auto& input = field.GetGameObject().AddComponent<engine::InputField>();
            input.SetTextComponent(&UIBuilder::Label(field.GetGameObject(), "Text", {680, 90}));
            parts.textInput = &input;
            UIBuilder::ButtonParts change = UIBuilder::MakeButton(window, "Change", UIBuilder::OkPosition);
            UIBuilder::Localize(*change.label, "ui_profile_change");
            parts.changeButton = change.button;
            UIBuilder::ButtonParts close = UIBuilder::MakeButton(window, "Close", UIBuilder::CancelPosition);
            UIBuilder::Localize(*close.label, "ui_close");
            parts.closeButton = close.button;
            // Goes on the root and not on the window, so the animation that Awake adds to its own
            // object sits on the root too.
            root.AddComponent<NameChangeDialog>(std::move(parts));
        });
}
