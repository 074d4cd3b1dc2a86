/*
 * Builds a dialog from code and wires its button to close it. The registered factory makes the
 * widgets and hands them to the component through its constructor, so they are already in place
 * when Awake subscribes to the button. Show then fills in both texts and skips a widget that is
 * null.
 */
#include "tutorial/puzzle/TutorialPuzzlePopup.h"

#include <utility>

#include "app/screen/UIBuilder.h"
#include "app/stack/ViewAnimation.h"
#include "app/text/TextManager.h"
#include "engine/core/GameObject.h"

void TutorialPuzzlePopup::Awake() {
    BindViewAnimation(GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>());
    if (engine::Button* next = _parts.next.Get()) Subscribe(next->OnClick(), [this] { Close(); });
}

void TutorialPuzzlePopup::Show(const std::string& textKey, bool isNext) {
    if (engine::Text* text = _parts.text.Get()) text->SetText(TextManager::Get(textKey));
    if (engine::Text* label = _parts.buttonText.Get())
        label->SetText(TextManager::Get(isNext ? NextKey : OkKey));
}

void TutorialPuzzlePopup::RegisterTemplate(engine::TemplateRegistry& templates, const std::string& name) {
    // The name is captured by copy because the factory can run after the caller's string is gone.
    templates.Register(name, [name] {
        using Nimbel::UI::UIBuilder;
        auto root = UIBuilder::DialogRoot(name, {1000, 420});
        engine::GameObject& window = UIBuilder::Window(*root);
        Parts parts;
        parts.text = &UIBuilder::Label(window, "Text", {940, 260}, {0, 50});
        UIBuilder::ButtonParts next = UIBuilder::MakeButton(window, "Next", {0, -140});
        parts.next = next.button;
        parts.buttonText = next.label;
        root->AddComponent<TutorialPuzzlePopup>(std::move(parts));
        return root;
    });
}
