/*
 * Draws one story row as a picture and two texts, and turns pages inside a single open window. The
 * caller sets a row and then shows the dialog, because the page is built from the row held at that
 * moment. A turn hands the dialog itself to the subscriber, which puts the next row in place; the
 * dialog then reads the row again and either redraws or closes.
 */
#include "tutorial/dialog/TutorialScenarioDialog.h"

#include <string>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/text/Word.h"
#include "engine/bundle/ShippedSprites.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void TutorialScenarioDialog::Awake() {
    BindViewAnimation(GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>());
    if (engine::Button* close = _parts.close.Get()) Subscribe(close->OnClick(), [this] { Next(); });
}

void TutorialScenarioDialog::Show() {
    UpdateText();
    if (Nimbel::UI::ViewAnimation* animation = BoundAnimation()) animation->Show();
}

void TutorialScenarioDialog::Next() {
    // A tap during the hide would move the tutorial on past the step this dialog is closing for.
    if (_leaving) return;
    // The subscriber runs inside this call, so the test below already sees the new row. A handler
    // that leaves no row at all closes the dialog too.
    _onNext.OnNext(this);
    if (_master && _master->tutorial_type == static_cast<std::int32_t>(TutorialType::StoryPopup))
        UpdateText();
    else
        Leave();
}

void TutorialScenarioDialog::Leave() {
    if (_leaving) return;
    // Raised before Close, so a back key pressed during the hide does not close a second time.
    _leaving = true;
    Close();
}

void TutorialScenarioDialog::UpdateText() {
    if (!_master) return;
    // A row value of 2 gives "tutorial_story_2", which names the picture and, with "_ok" added,
    // the button's text.
    const std::string key = "tutorial_story_" + std::to_string(_master->tutorial_type_value);
    const Word::DialogText& texts = Word::GetDialogText(key, key + "_ok", "ui_cancel");
    // A missing text becomes an empty one, so the previous page's words do not stay on the label.
    if (engine::Text* text = _parts.scenarioText.Get()) text->SetText(texts.Body.value_or(""));
    if (engine::Text* text = _parts.closeText.Get()) text->SetText(texts.Ok.value_or(""));
    // Looked up by name among the shipped pictures; a page without one shows none.
    if (engine::Image* image = _parts.scenarioImage.Get())
        image->SetSprite(engine::bundle::ShippedSprites::Load(PictureFolder, key));
}

void TutorialScenarioDialog::RegisterTemplate(engine::TemplateRegistry& templates) {
    using Nimbel::UI::UIBuilder;
    UIBuilder::RegisterDialog(templates, Nimbel::UI::PrefabRegister().TutorialScenarioDialog, {1400, 900},
                              [](engine::GameObject& root, engine::GameObject& window) {
                                  Parts parts;
                                  engine::Image& image = UIBuilder::ImagePanel(window, "ScenarioImage", {1200, 500});
                                  engine::RectTransform::Ensure(image.GetGameObject()).SetAnchoredPosition({0, 150});
                                  image.SetRaycastTarget(false);
                                  parts.scenarioImage = &image;
                                  parts.scenarioText = &UIBuilder::Label(window, "ScenarioText", {1200, 200}, {0, -200});
                                  UIBuilder::ButtonParts close = UIBuilder::MakeButton(window, "Close", {0, -370});
                                  parts.close = close.button;
                                  parts.closeText = close.label;
                                  root.AddComponent<TutorialScenarioDialog>(std::move(parts));
                              });
}
