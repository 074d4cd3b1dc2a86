/*
 * Shows a text with one button and returns to the awaiting caller once it is answered and the
 * window has gone. The static ShowAsync pushes the dialog, lets AsyncShow fill in the texts and
 * wait, then pops it. The button's click and that wait meet in the shared answer source.
 */
#include "puzzle/result/TutorialPresentDialog.h"

#include <utility>

#include "app/screen/UIBuilder.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/UIStack.h"
#include "engine/core/GameObject.h"

void TutorialPresentDialog::Awake() {
    _viewAnimation = &GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>();
    if (engine::Button* ok = _parts.okButton.Get())
        Subscribe(ok->OnClick(), [this] { _answer.TrySetResult(UIDialogResult::Ok); });
}

engine::Task<UIDialogResult> TutorialPresentDialog::AsyncShow(std::string body, std::string ok,
                                                              engine::CancellationToken token) {
    // The texts are set before the show animation, so the window never comes in with the
    // template's own.
    if (engine::Text* label = _parts.body.Get()) label->SetText(std::move(body));
    if (engine::Text* label = _parts.ok.Get()) label->SetText(std::move(ok));
    // Each show gets a fresh source, so an earlier answer cannot end this one. It exists before
    // the animation starts, so a press during WaitShow is kept for the wait below.
    _answer = engine::CompletionSource<UIDialogResult>();
    // This call waits on its own copy, which stays the same even if the member is replaced.
    engine::CompletionSource<UIDialogResult> answer = _answer;
    co_await _viewAnimation->WaitShow(token);
    UIDialogResult result = co_await answer.WithCancellation(token);
    co_await _viewAnimation->WaitHide(token);
    co_return result;
}

engine::Task<UIDialogResult> TutorialPresentDialog::ShowAsync(std::string body, std::string ok) {
    Nimbel::UI::UIStack& stack = Nimbel::UI::GlobalCanvas::UIStack();
    TutorialPresentDialog& dialog =
        stack.PushPrefab<TutorialPresentDialog>(Nimbel::UI::GlobalCanvas::Prefabs().TutorialPresentDialog);
    // Ends the waits when the dialog is destroyed, since AsyncShow goes on using its members.
    engine::CancellationToken token = dialog.DestroyCancellationToken();
    UIDialogResult result = co_await dialog.AsyncShow(std::move(body), std::move(ok), token);
    Nimbel::UI::GlobalCanvas::UIStack().Pop();
    co_return result;
}

void TutorialPresentDialog::RegisterTemplate(engine::TemplateRegistry& templates, const std::string& name) {
    // The builder can run after this call has returned, so it holds its own copy of the name.
    templates.Register(name, [name] {
        using Nimbel::UI::UIBuilder;
        auto root = UIBuilder::DialogRoot(name, {900, 500});
        engine::GameObject& window = UIBuilder::Window(*root);
        Parts parts;
        parts.body = &UIBuilder::Label(window, "Body", {860, 300});
        UIBuilder::ButtonParts ok = UIBuilder::MakeButton(window, "Ok", {0, -150});
        parts.okButton = ok.button;
        parts.ok = ok.label;
        root->AddComponent<TutorialPresentDialog>(std::move(parts));
        return root;
    });
}
