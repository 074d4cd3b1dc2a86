/*
 * Builds the trunk dialog's template and turns its three buttons into dialog results. The
 * template's builder collects the parts and gives them to the component's constructor; Awake then
 * binds the animation and subscribes the buttons. Show and Hide use that bound animation, so Awake
 * must have run before either is called.
 */
#include "social/friend/ExtraTrunkDialog.h"

#include <memory>
#include <string>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/ViewAnimation.h"
#include "engine/core/GameObject.h"

// Each part is checked first, because a default-constructed dialog has no parts and its refs are
// empty.
void ExtraTrunkDialog::Awake() {
    BindViewAnimation(GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>());
    if (auto* button = _parts.close.Get())
        Subscribe(button->OnClick(), [this] { Answer(UIDialogResult::Cancel); });
    if (auto* button = _parts.openByAd.Get())
        Subscribe(button->OnClick(), [this] { Answer(UIDialogResult::Ok2); });
    if (auto* button = _parts.openByRuby.Get())
        Subscribe(button->OnClick(), [this] { Answer(UIDialogResult::Ok); });
}

// The count is written before the animation starts, so the dialog does not open with an old
// number.
void ExtraTrunkDialog::Show(std::int32_t remainingCount) {
    if (auto* label = _parts.remainingTextCount.Get()) label->SetText(std::to_string(remainingCount));
    BoundAnimation()->Show();
}

void ExtraTrunkDialog::Hide() {
    BoundAnimation()->Hide();
}

void ExtraTrunkDialog::RegisterTemplate(engine::TemplateRegistry& templates) {
    using Nimbel::UI::UIBuilder;
    // The label helper takes size then position, while MakeButton takes position then size. The
    // two opening buttons sit at x -220 and 220 and are 400 wide, which leaves a gap of 440 - 400
    // = 40 between them.
    UIBuilder::RegisterDialog(
        templates, Nimbel::UI::PrefabRegister().TrunkDialog, {1000, 700},
        [](engine::GameObject& root, engine::GameObject& window) {
            UIBuilder::LocalizedLabel(window, "Title", {900, 80}, "ui_trunk_title");
            UIBuilder::LocalizedLabel(window, "Body", {900, 120}, "ui_trunk_body");
            Parts parts;
            UIBuilder::LocalizedLabel(window, "RemainingLabel", {500, 60}, "ui_trunk_remaining");
            parts.remainingTextCount = &UIBuilder::Label(window, "RemainingCount", {200, 60}, {300, 40});
            UIBuilder::ButtonParts ruby =
                UIBuilder::MakeButton(window, "OpenByRuby", {-220, -150}, {400, 100});
            UIBuilder::Localize(*ruby.label, "ui_trunk_open_ruby");
            UIBuilder::ButtonParts again = UIBuilder::MakeButton(window, "OpenByAd", {220, -150}, {400, 100});
            UIBuilder::Localize(*again.label, "ui_trunk_open_again");
            UIBuilder::ButtonParts close = UIBuilder::MakeButton(window, "Close", {420, 300}, {120, 90});
            UIBuilder::Localize(*close.label, "ui_close");
            parts.openByRuby = ruby.button;
            parts.openByAd = again.button;
            parts.close = close.button;
            // Added last, once the parts are complete, since they are moved into the component
            // here.
            root.AddComponent<ExtraTrunkDialog>(std::move(parts));
        });
}
