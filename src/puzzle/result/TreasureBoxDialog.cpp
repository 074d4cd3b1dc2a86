#include "puzzle/result/TreasureBoxDialog.h"

#include "app/screen/UIBuilder.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/UIStack.h"
#include "engine/core/GameObject.h"

void TreasureBoxDialog::Awake() {
    _viewAnimation = &GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>();
    // The source is read at the click, so a button always answers the current show.
    if (engine::Button* ok = _parts.okButton.Get())
        Subscribe(ok->OnClick(), [this] { _taskCompletion.TrySetResult(UIDialogResult::Ok); });
    if (engine::Button* cancel = _parts.cancelButton.Get())
        Subscribe(cancel->OnClick(), [this] { _taskCompletion.TrySetResult(UIDialogResult::Cancel); });
    if (engine::Canvas* canvas = _parts.frontCanvas.Get()) canvas->SetSortingLayerName(SortingLayer);
}

engine::Task<UIDialogResult> TreasureBoxDialog::AsyncShow(engine::CancellationToken token) {
    _taskCompletion = engine::CompletionSource<UIDialogResult>();
    engine::CompletionSource<UIDialogResult> answer = _taskCompletion;
    co_await _viewAnimation->WaitShow(token);
    UIDialogResult result = co_await answer.WithCancellation(token);
    co_await _viewAnimation->WaitHide(token);
    co_return result;
}

engine::Task<UIDialogResult> TreasureBoxDialog::ShowAsync() {
    Nimbel::UI::UIStack& stack = Nimbel::UI::GlobalCanvas::UIStack();
    TreasureBoxDialog& dialog =
        stack.PushPrefab<TreasureBoxDialog>(Nimbel::UI::GlobalCanvas::Prefabs().TreasureBoxDialog);
    engine::CancellationToken token = dialog.DestroyCancellationToken();
    UIDialogResult result = co_await dialog.AsyncShow(token);
    Nimbel::UI::GlobalCanvas::UIStack().Pop();
    co_return result;
}

void TreasureBoxDialog::RegisterTemplate(engine::TemplateRegistry& templates, const std::string& name) {
    templates.Register(name, [name] {
        using Nimbel::UI::UIBuilder;
        auto root = UIBuilder::DialogRoot(name, {900, 600});
        engine::GameObject& window = UIBuilder::Window(*root);
        Parts parts;
        parts.frontCanvas = &window.AddComponent<engine::Canvas>();
        UIBuilder::LocalizedLabel(window, "Title", {860, 90}, "ui_treasure_title");
        UIBuilder::LocalizedLabel(window, "Body", {860, 250}, "ui_treasure_body");
        UIBuilder::ButtonParts ok = UIBuilder::MakeButton(window, "Ok", UIBuilder::OkPosition);
        UIBuilder::Localize(*ok.label, "ui_treasure_ok");
        UIBuilder::ButtonParts cancel = UIBuilder::MakeButton(window, "Cancel", UIBuilder::CancelPosition);
        UIBuilder::Localize(*cancel.label, "ui_cancel");
        parts.okButton = ok.button;
        parts.cancelButton = cancel.button;
        root->AddComponent<TreasureBoxDialog>(std::move(parts));
        return root;
    });
}
