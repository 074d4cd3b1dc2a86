/*
 * Shows two ruby counts in a dialog and closes it again. RegisterTemplate builds the window and
 * hands its parts to the component, Awake wires the ways to close it, and Show fills in the
 * numbers and starts the opening animation. Awake has to run before Show, because it binds the
 * animation that Show uses without a check.
 */
#include "shop/ruby/RubyDetailDialog.h"

#include <memory>
#include <string>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/TouchBlocker.h"
#include "app/stack/ViewAnimation.h"
#include "app/toolkit/ExtensionMethod.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void RubyDetailDialog::Awake() {
    BindViewAnimation(GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>());
    if (engine::Button* close = _parts.close.Get()) Subscribe(close->OnClick(), [this] { Hide(); });
    if (Nimbel::UI::TouchBlocker* blocker = Nimbel::ExtensionMethod::GetTouchBlocker(GetGameObject()))
        Subscribe(blocker->OnClick(), [this] { Hide(); });
}

void RubyDetailDialog::Show(std::int32_t paid, std::int32_t free) {
    // Both numbers are set before the animation starts, so the window never opens with the counts
    // of an earlier call.
    if (LocalizeText* label = _parts.paid.Get()) label->SetReplaceValue(paid);
    if (LocalizeText* label = _parts.free.Get()) label->SetReplaceValue(free);
    BoundAnimation()->Show();
}

void RubyDetailDialog::RegisterTemplate(engine::TemplateRegistry& templates) {
    const std::string name = Nimbel::UI::PrefabRegister().RubyDetailDialog;
    // The builder keeps its own copy of the name, so it does not depend on a local of
    // RegisterTemplate when it runs.
    templates.Register(name, [name] {
        using engine::GameObject;
        using Nimbel::UI::UIBuilder;
        auto root = std::make_unique<GameObject>(name);
        GameObject& window = *UIBuilder::DimmedDialogContainer(*root, {900, 500}).window;
        engine::Text& title = UIBuilder::LocalizedLabel(window, "Title", {800, 80}, "ui_ruby_detail_title");
        engine::RectTransform::Ensure(title.GetGameObject()).SetAnchoredPosition({0, 180});
        // Both count labels differ only in name, height and text key; the shared placeholder lets
        // Show set either with a bare number.
        const auto count = [&window](const std::string& labelName, float y, const std::string& textKey) {
            engine::Text& label = UIBuilder::Label(window, labelName, {800, 70}, {0, y});
            return &label.GetGameObject().AddComponent<LocalizeText>(
                LocalizeText::Values{.textKey = textKey, .replace = true, .replaceKey = CountPlaceholder});
        };
        Parts parts;
        parts.paid = count("Paid", 60, "ui_ruby_paid");
        parts.free = count("Free", -40, "ui_ruby_free");
        UIBuilder::ButtonParts close = UIBuilder::MakeButton(window, "Close", {0, -170});
        UIBuilder::Localize(*close.label, "ui_close");
        parts.close = close.button;
        root->AddComponent<RubyDetailDialog>(std::move(parts));
        return root;
    });
}
