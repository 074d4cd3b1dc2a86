/*
 * Shows one item's picture, texts and count in a dialog that the close button or a tap on the
 * touch blocker hides. Awake binds the animation and both ways out; Show fills the widgets and
 * then starts that animation, so Awake has to run before the first Show.
 */
#include "shop/inventory/InventoryDetail.h"

#include <memory>
#include <string>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/TouchBlocker.h"
#include "app/stack/ViewAnimation.h"
#include "app/text/Word.h"
#include "app/toolkit/ExtensionMethod.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void InventoryDetail::Awake() {
    // Show plays the animation bound here through BoundAnimation.
    BindViewAnimation(GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>());
    if (engine::Button* close = _parts.close.Get()) Subscribe(close->OnClick(), [this] { Hide(); });
    // Without a blocker on the object, the close button is the one way out set up here.
    if (Nimbel::UI::TouchBlocker* blocker = Nimbel::ExtensionMethod::GetTouchBlocker(GetGameObject()))
        Subscribe(blocker->OnClick(), [this] { Hide(); });
}

void InventoryDetail::Show(const ItemData& item) {
    if (IconImage* icon = _parts.iconImage.Get()) icon->Replace(item.Type, item.Id);
    const Word::NameData name = Word::ItemName(item.Type, item.Id);
    if (engine::Text* title = _parts.title.Get()) title->SetText(name.Name.value_or(""));
    if (engine::Text* description = _parts.description.Get())
        description->SetText(name.Description.value_or(""));
    if (engine::Text* count = _parts.count.Get()) count->SetText(std::to_string(item.Count));
    // Started after the texts are set, so the window does not appear with the previous item's.
    BoundAnimation()->Show();
}

void InventoryDetail::RegisterTemplate(engine::TemplateRegistry& templates) {
    const std::string name = Nimbel::UI::PrefabRegister().InventoryDetailDialog;
    templates.Register(name, [name] {
        using engine::GameObject;
        using Nimbel::UI::UIBuilder;
        auto root = std::make_unique<GameObject>(name);
        // The widgets go into the window inside the dimmed container, while the component sits on
        // the root, the object Awake asks for the blocker.
        GameObject& window = *UIBuilder::DimmedDialogContainer(*root, {1000, 700}).window;
        Parts parts;
        engine::Image& picture = UIBuilder::ImagePanel(window, "Icon", {220, 220});
        engine::RectTransform::Ensure(picture.GetGameObject()).SetAnchoredPosition({-300, 120});
        // The picture is there to be looked at and must not catch taps.
        picture.SetRaycastTarget(false);
        parts.iconImage = &picture.GetGameObject().AddComponent<IconImage>();
        parts.title = &UIBuilder::Label(window, "Title", {560, 70}, {150, 200});
        parts.count = &UIBuilder::Label(window, "Count", {560, 70}, {150, 110});
        parts.description = &UIBuilder::Label(window, "Description", {900, 180}, {0, -120});
        UIBuilder::ButtonParts close = UIBuilder::MakeButton(window, "Close", {0, -290});
        UIBuilder::Localize(*close.label, "ui_close");
        parts.close = close.button;
        root->AddComponent<InventoryDetail>(std::move(parts));
        return root;
    });
}
