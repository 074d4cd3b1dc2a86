/*
 * Shows a title and a list of page texts behind a single button that turns the page and, on the
 * last one, closes the dialog. The title and page keys are set before Show, which draws the
 * current page from the texts held at that moment. The button and the back key both run Next, and
 * IsLast decides both the button's label and whether a press closes.
 */
#include "puzzle/dialog/PuzzleTutorialDialog.h"

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/text/TextManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void PuzzleTutorialDialog::Awake() {
    // The template carries no animation, so it is added here. This must happen before Show, which
    // uses the bound animation without a check.
    BindViewAnimation(GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>());
    if (engine::Button* ok = _parts.ok.Get()) Subscribe(ok->OnClick(), [this] { Next(); });
}

void PuzzleTutorialDialog::SetTitleKey(const std::string& key) {
    if (engine::Text* title = _parts.titleText.Get()) title->SetText(TextManager::Get(key));
}

// Replaces the pages but touches neither _index nor the text on screen; the new texts appear with
// the next UpdateText.
void PuzzleTutorialDialog::SetContentKeys(const std::vector<std::string>& keys) {
    _contents.clear();
    for (const std::string& key : keys) _contents.push_back(TextManager::Get(key));
}

void PuzzleTutorialDialog::Show() {
    UpdateText();
    BoundAnimation()->Show();
}

// The size is made signed before the subtraction. With no pages the test is 0 >= -1, which is
// true, whereas an unsigned size would wrap to a huge value. With three pages it turns true at
// index 2.
bool PuzzleTutorialDialog::IsLast() const {
    return _index >= static_cast<std::int32_t>(_contents.size()) - 1;
}

void PuzzleTutorialDialog::UpdateText() {
    // No pages at all: an empty page that closes at once.
    const bool hasPage = _index >= 0 && _index < static_cast<std::int32_t>(_contents.size());
    if (engine::Text* body = _parts.bodyText.Get())
        body->SetText(hasPage ? _contents[static_cast<std::size_t>(_index)] : std::string());
    // With two pages the label is "ui_next" at index 0 and "ui_ok" at index 1.
    if (engine::Text* label = _parts.okText.Get())
        label->SetText(TextManager::Get(IsLast() ? "ui_ok" : "ui_next"));
}

void PuzzleTutorialDialog::Next() {
    if (IsLast()) {
        // Dropped while the show animation still runs; the page stays until a later press.
        Close();
        return;
    }
    // Reached only when another page follows, so the raised index still lies within _contents.
    ++_index;
    UpdateText();
}

void PuzzleTutorialDialog::RegisterTemplate(engine::TemplateRegistry& templates) {
    using Nimbel::UI::UIBuilder;
    UIBuilder::RegisterDialog(
        templates, Nimbel::UI::PrefabRegister().PuzzleTutorialDialog, {1100, 700},
        [](engine::GameObject& root, engine::GameObject& window) {
            Parts parts;
            parts.titleText = &UIBuilder::Label(window, "Title", {1060, 80});
            engine::RectTransform::Ensure(parts.titleText->GetGameObject()).SetAnchoredPosition({0, 280});
            parts.bodyText = &UIBuilder::Label(window, "Body", {1000, 360});
            engine::RectTransform::Ensure(parts.bodyText->GetGameObject()).SetAnchoredPosition({0, 40});
            // PuzzleModelDialogsTest taps the button by this name.
            UIBuilder::ButtonParts ok = UIBuilder::MakeButton(window, "Ok", {0, -260});
            parts.ok = ok.button;
            parts.okText = ok.label;
            root.AddComponent<PuzzleTutorialDialog>(std::move(parts));
        });
}
