/*
 * Builds the present dialog's template and shows the dialog as a task that yields the answer.
 * RegisterTemplate has to run before ShowAsync, which names the template by its entry in the
 * window register. Awake then ties the button to the answer, and ShowAsync's callback fills in the
 * texts.
 */
#include "tutorial/dialog/TutorialPresentDialog.h"

#include <utility>

#include "app/screen/UIBuilder.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "engine/core/GameObject.h"

void TutorialPresentDialog::Awake() {
    BindViewAnimation(GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>());
    if (engine::Button* ok = _parts.okButton.Get())
        Subscribe(ok->OnClick(), [this] { Answer(UIDialogResult::Ok); });
}

engine::Task<UIDialogResult> TutorialPresentDialog::ShowAsync(std::string body, std::string ok) {
    // The callback owns both strings, so it does not depend on this function's parameters, which
    // are gone once the task is returned.
    return AwaitedDialog::ShowAsync<TutorialPresentDialog>(
        Nimbel::UI::GlobalCanvas::Prefabs().TutorialPresentDialog,
        [body = std::move(body), ok = std::move(ok)](TutorialPresentDialog& dialog) {
            if (engine::Text* label = dialog._parts.body.Get()) label->SetText(body);
            if (engine::Text* label = dialog._parts.ok.Get()) label->SetText(ok);
        });
}

void TutorialPresentDialog::RegisterTemplate(engine::TemplateRegistry& templates) {
    using Nimbel::UI::UIBuilder;
    UIBuilder::RegisterDialog(templates, Nimbel::UI::PrefabRegister().TutorialPresentDialog, {900, 500},
                              [](engine::GameObject& root, engine::GameObject& window) {
                                  // The parts go in through the constructor because Awake already
                                  // reads the button from them.
                                  Parts parts;
                                  parts.body = &UIBuilder::Label(window, "Body", {860, 300});
                                  UIBuilder::ButtonParts ok = UIBuilder::MakeButton(window, "Ok", {0, -150});
                                  parts.okButton = ok.button;
                                  parts.ok = ok.label;
                                  root.AddComponent<TutorialPresentDialog>(std::move(parts));
                              });
}
