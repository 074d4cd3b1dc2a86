/*
 * Builds a two-button question about the treasure box and turns a click into the result its caller
 * awaits. RegisterTemplate stores the buttons and the canvas in Parts, Awake connects them to
 * Answer, and ShowAsync opens the dialog through its register entry. The template has to be
 * registered before the dialog can be created from it.
 */
#include "puzzle/result/TreasureBoxDialog.h"

#include <string>

#include "app/screen/UIBuilder.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "engine/core/GameObject.h"

void TreasureBoxDialog::Awake() {
    BindViewAnimation(GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>());
    // The references are checked because a default-constructed dialog has empty Parts; a button
    // that is not there just gets no subscription.
    if (engine::Button* ok = _parts.okButton.Get())
        Subscribe(ok->OnClick(), [this] { Answer(UIDialogResult::Ok); });
    if (engine::Button* cancel = _parts.cancelButton.Get())
        Subscribe(cancel->OnClick(), [this] { Answer(UIDialogResult::Cancel); });
    if (engine::Canvas* canvas = _parts.frontCanvas.Get()) canvas->SetSortingLayerName(SortingLayer);
}

engine::Task<UIDialogResult> TreasureBoxDialog::ShowAsync() {
    return AwaitedDialog::ShowAsync<TreasureBoxDialog>(Nimbel::UI::GlobalCanvas::Prefabs().TreasureBoxDialog);
}

void TreasureBoxDialog::RegisterTemplate(engine::TemplateRegistry& templates) {
    using Nimbel::UI::UIBuilder;
    UIBuilder::RegisterDialog(templates, Nimbel::UI::PrefabRegister().TreasureBoxDialog, {900, 600},
                              [](engine::GameObject& root, engine::GameObject& window) {
                                  // Collected while the window is built and moved into the
                                  // component at the end. A component added earlier would hold
                                  // empty references, and Awake would then skip the buttons and
                                  // the sorting layer.
                                  Parts parts;
                                  parts.frontCanvas = &window.AddComponent<engine::Canvas>();
                                  UIBuilder::LocalizedLabel(window, "Title", {860, 90}, "ui_treasure_title");
                                  UIBuilder::LocalizedLabel(window, "Body", {860, 250}, "ui_treasure_body");
                                  UIBuilder::ButtonParts ok =
                                      UIBuilder::MakeButton(window, "Ok", UIBuilder::OkPosition);
                                  UIBuilder::Localize(*ok.label, "ui_treasure_ok");
                                  UIBuilder::ButtonParts cancel =
                                      UIBuilder::MakeButton(window, "Cancel", UIBuilder::CancelPosition);
                                  UIBuilder::Localize(*cancel.label, "ui_cancel");
                                  parts.okButton = ok.button;
                                  parts.cancelButton = cancel.button;
                                  root.AddComponent<TreasureBoxDialog>(std::move(parts));
                              });
}
