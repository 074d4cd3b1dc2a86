/*
 * Builds UI objects in code: panels, images, labels, buttons and the roots of dialogs. The larger
 * parts are put together from the smaller ones, with Panel making the sized child that labels,
 * buttons and windows start from. A dialog is a stretched root with a window child of a fixed
 * name; RegisterDialog stores a function that makes such a root and lets the caller's fill add the
 * content. Window relies on that name to find the child again.
 */
#include "app/screen/UIBuilder.h"

#include <stdexcept>

#include "app/stack/TouchBlocker.h"
#include "app/text/LocalizeText.h"
#include "engine/core/Color.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Nimbel::UI {

using engine::GameObject;

namespace {
// Shared by the code that makes a window and by Window, which searches for it; the two must agree.
constexpr const char* kWindowName = "Container";
}

engine::RectTransform& UIBuilder::Stretch(GameObject& object) {
    auto& rect = engine::RectTransform::Ensure(object);
    // With the anchors on the parent's opposite corners the size delta is the difference from its
    // size, so zero fills the parent exactly.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    return rect;
}

GameObject& UIBuilder::Panel(GameObject& parent, const std::string& name, engine::Vector2 size) {
    GameObject& child = parent.CreateChild(name);
    engine::RectTransform::Ensure(child).SetSizeDelta(size);
    return child;
}

GameObject& UIBuilder::Panel(GameObject& parent, const std::string& name, engine::Vector2 size,
                             engine::Vector2 position) {
    GameObject& child = Panel(parent, name, size);
    engine::RectTransform::Ensure(child).SetAnchoredPosition(position);
    return child;
}

engine::Image& UIBuilder::ImagePanel(GameObject& parent, const std::string& name, engine::Vector2 size) {
    return Panel(parent, name, size).AddComponent<engine::Image>();
}

void UIBuilder::AddTouchCatcher(GameObject& object) {
    Stretch(object);
    // Alpha 0 leaves the image invisible; it is there only to be hit by touches.
    object.AddComponent<engine::Image>().SetColor(engine::Color(0, 0, 0, 0));
}

engine::Text& UIBuilder::Label(GameObject& parent, const std::string& name, engine::Vector2 size) {
    auto& text = Panel(parent, name, size).AddComponent<engine::Text>();
    // A label does not take touches, so they reach what lies under it, such as the button's image
    // in MakeButton.
    text.SetRaycastTarget(false);
    return text;
}

engine::Text& UIBuilder::Label(GameObject& parent, const std::string& name, engine::Vector2 size,
                               engine::Vector2 position) {
    engine::Text& text = Label(parent, name, size);
    engine::RectTransform::Ensure(text.GetGameObject()).SetAnchoredPosition(position);
    return text;
}

engine::Text& UIBuilder::LocalizedLabel(GameObject& parent, const std::string& name, engine::Vector2 size,
                                        const std::string& textKey) {
    engine::Text& label = Label(parent, name, size);
    Localize(label, textKey);
    return label;
}

void UIBuilder::Localize(engine::Text& label, const std::string& textKey) {
    label.GetGameObject().AddComponent<LocalizeText>(LocalizeText::Values{.textKey = textKey});
}

UIBuilder::ButtonParts UIBuilder::MakeButton(GameObject& parent, const std::string& name,
                                             engine::Vector2 position, engine::Vector2 size) {
    GameObject& object = Panel(parent, name, size);
    engine::RectTransform::Ensure(object).SetAnchoredPosition(position);
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    return {&button, &Label(object, "Label", size)};
}

void UIBuilder::RegisterDialog(engine::TemplateRegistry& templates, const std::string& name,
                               engine::Vector2 size, DialogFill fill) {
    // The function can run after the arguments are gone, so it keeps its own copies of name and
    // size and takes over fill. It calls fill for each root it makes, so fill must not use up what
    // it captured.
    templates.Register(name, [name, size, fill = std::move(fill)] {
        auto root = DialogRoot(name, size);
        fill(*root, Window(*root));
        return root;
    });
}

std::unique_ptr<GameObject> UIBuilder::DialogRoot(const std::string& name, engine::Vector2 size) {
    auto root = std::make_unique<GameObject>(name);
    DialogContainer(*root, size);
    return root;
}

// Looks at direct children only and returns the first match. In an empty root set up by
// DimmedDialogContainer the blocker is child 0 and is passed over, and the window is child 1; a
// root with no such child throws.
GameObject& UIBuilder::Window(GameObject& root) {
    engine::Transform& transform = root.GetTransform();
    for (size_t i = 0; i < transform.ChildCount(); ++i) {
        GameObject& child = transform.GetChild(i).GetGameObject();
        if (child.Name() == kWindowName) return child;
    }
    throw std::invalid_argument("not a dialog root: " + root.Name());
}

GameObject& UIBuilder::DialogContainer(GameObject& root, engine::Vector2 size) {
    Stretch(root);
    GameObject& window = Panel(root, kWindowName, size);
    window.AddComponent<engine::Image>();
    return window;
}

UIBuilder::DimmedParts UIBuilder::DimmedDialogContainer(GameObject& root, engine::Vector2 size) {
    Stretch(root);
    // Made before the window, so it comes earlier among the children and the window lies over it.
    GameObject& area = root.CreateChild("Blocker");
    Stretch(area);
    area.AddComponent<engine::Image>().SetColor(engine::Color(0, 0, 0, 0.5f));
    auto& blocker = area.AddComponent<TouchBlocker>();
    GameObject& window = Panel(root, kWindowName, size);
    window.AddComponent<engine::Image>();
    return {&window, &blocker};
}

}  // namespace Nimbel::UI
