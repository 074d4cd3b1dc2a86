/*
 * Shows a picture with a text and a close button in an awaited dialog, and builds its template.
 * ShowAsync carries the three strings to Show, which fills the parts that exist. Closing goes
 * through Hide, which releases the sprite loader and then answers the waiting caller.
 */
#include "town/location/LocationScenarioDialog.h"

#include "app/screen/UIBuilder.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/ViewAnimation.h"
#include "app/text/TextManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void LocationScenarioDialog::Awake() {
    BindViewAnimation(GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>());
    // Subscribed only when the template supplied a close button.
    if (engine::Button* close = _parts.close.Get()) Subscribe(close->OnClick(), [this] { Hide(); });
}

// The strings are taken by value and moved into the callback, so they stay valid even if the
// caller's own are gone when the dialog opens.
engine::Task<UIDialogResult> LocationScenarioDialog::ShowAsync(std::string assetName, std::string text,
                                                               std::string closeText) {
    return AwaitedDialog::ShowAsync<LocationScenarioDialog>(
        Nimbel::UI::GlobalCanvas::Prefabs().LocationScenarioDialog,
        [assetName = std::move(assetName), text = std::move(text), closeText = std::move(closeText)](
            LocationScenarioDialog& dialog) { dialog.Show(assetName, text, closeText); });
}

// Each part is optional and skipped when missing. An empty text still replaces the body, but an
// empty closeText keeps the caption set by the template.
void LocationScenarioDialog::Show(const std::string& assetName, const std::string& text,
                                  const std::string& closeText) {
    if (engine::Image* image = _parts.scenarioImage.Get())
        image->SetSprite(_loader->LoadSprite(Bundle, assetName, ""));
    if (engine::Text* body = _parts.scenarioText.Get()) body->SetText(text);
    if (engine::Text* caption = _parts.closeText.Get(); caption && !closeText.empty())
        caption->SetText(closeText);
}

void LocationScenarioDialog::Hide() {
    // Released before the answer, which lets the caller go on and so comes last.
    _loader->Dispose();
    Answer(UIDialogResult{});
}

void LocationScenarioDialog::RegisterTemplate(engine::TemplateRegistry& templates) {
    using Nimbel::UI::UIBuilder;
    // RegisterDialog supplies the root and the window, so the callback just adds the contents.
    UIBuilder::RegisterDialog(
        templates, Nimbel::UI::PrefabRegister().LocationScenarioDialog, {1400, 900},
        [](engine::GameObject& root, engine::GameObject& window) {
            Parts parts;
            engine::Image& image = UIBuilder::ImagePanel(window, "ScenarioImage", {1300, 520});
            image.SetRaycastTarget(false);
            engine::RectTransform::Of(image.GetGameObject())->SetAnchoredPosition({0, 150});
            parts.scenarioImage = &image;
            parts.scenarioText = &UIBuilder::Label(window, "ScenarioText", {1300, 200}, {0, -220});
            UIBuilder::ButtonParts close = UIBuilder::MakeButton(window, "Close", {0, -380});
            // Not a localized label: a caption given to Show stands in for it.
            close.label->SetText(TextManager::Get("ui_close"));
            parts.close = close.button;
            // The same label as on the button above, kept as a part so that Show can change its
            // caption.
            parts.closeText = close.label;
            root.AddComponent<LocationScenarioDialog>(std::move(parts));
        });
}
