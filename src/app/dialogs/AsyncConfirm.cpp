/*
 * Builds a confirmation dialog and delivers its answer as a task. RegisterTemplate assembles the
 * object tree and gives the component references to its labels and buttons. ShowAsync names that
 * template to AwaitedDialog along with a function that fills in the texts, and Awake connects the
 * buttons to Answer, which supplies the result.
 */
#include "app/dialogs/AsyncConfirm.h"

#include <memory>
#include <utility>

#include "app/screen/UIBuilder.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "engine/core/GameObject.h"

void AsyncConfirm::Awake() {
    // GetViewAnimation dereferences the bound animation, so it must not be called before this has
    // run.
    BindViewAnimation(GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>());
    // A part that is not set is skipped; without its buttons the dialog can still be answered by
    // the back key.
    if (auto* ok = _parts.okButton.Get()) Subscribe(ok->OnClick(), [this] { Answer(UIDialogResult::Ok); });
    if (auto* cancel = _parts.cancelButton.Get())
        Subscribe(cancel->OnClick(), [this] { Answer(UIDialogResult::Cancel); });
}

void AsyncConfirm::SetTexts(const std::string& body, const std::string& ok, const std::string& cancel) {
    if (auto* label = _parts.body.Get()) label->SetText(body);
    if (auto* label = _parts.ok.Get()) label->SetText(ok);
    if (auto* label = _parts.cancel.Get()) label->SetText(cancel);
}

engine::Task<UIDialogResult> AsyncConfirm::ShowAsync(std::string body, std::string ok, std::string cancel) {
    return AwaitedDialog::ShowAsync<AsyncConfirm>(
        Nimbel::UI::GlobalCanvas::Prefabs().AsyncConfirmDialog,
        [body = std::move(body), ok = std::move(ok), cancel = std::move(cancel)](AsyncConfirm& dialog) {
            dialog.SetTexts(body, ok, cancel);
        });
}

void AsyncConfirm::RegisterTemplate(engine::TemplateRegistry& templates) {
    using Nimbel::UI::UIBuilder;
    // The slot's name comes from a default PrefabRegister here but from GlobalCanvas::Prefabs() in
    // ShowAsync; both must name the same template.
    UIBuilder::RegisterDialog(templates, Nimbel::UI::PrefabRegister().AsyncConfirmDialog, {900, 500},
                              [](engine::GameObject& root, engine::GameObject& container) {
                                  Parts parts;
                                  parts.body = &UIBuilder::Label(container, "Body", {860, 300});
                                  UIBuilder::ButtonParts ok =
                                      UIBuilder::MakeButton(container, "Ok", UIBuilder::OkPosition);
                                  UIBuilder::ButtonParts cancel =
                                      UIBuilder::MakeButton(container, "Cancel", UIBuilder::CancelPosition);
                                  parts.okButton = ok.button;
                                  parts.ok = ok.label;
                                  parts.cancelButton = cancel.button;
                                  parts.cancel = cancel.label;
                                  // Added last because the component takes its parts in the
                                  // constructor and Awake reads them to subscribe.
                                  root.AddComponent<AsyncConfirm>(std::move(parts));
                              });
}
