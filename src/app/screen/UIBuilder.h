#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Nimbel::UI {

class TouchBlocker;

// The pieces every template of the game is built from, so that windows, dialogs and cells of every
// subsystem share their shapes: a template's factory makes a detached tree with these, puts the handles
// it needs into its view's `Parts` and adds the view with them.
//
//     auto root = UIBuilder::DialogRoot("GiftDialog", {900, 500});
//     GameObject& window = UIBuilder::Window(*root);
//     GiftView::Parts parts;
//     parts.body = &UIBuilder::Label(window, "Body", {860, 300});
//     parts.ok = UIBuilder::MakeButton(window, "Ok", UIBuilder::OkPosition).button;
//     root->AddComponent<GiftView>(std::move(parts));
class UIBuilder {
public:
    // The places of a dialog's two buttons at its foot; a lone OK takes the left one.
    static constexpr engine::Vector2 OkPosition{-180, -150};
    static constexpr engine::Vector2 CancelPosition{180, -150};
    static constexpr engine::Vector2 ButtonSize{240, 90};

    struct ButtonParts {
        engine::Button* button;
        engine::Text* label;
    };

    // Anchors the object's rectangle to its parent's edges.
    static engine::RectTransform& Stretch(engine::GameObject& object);
    // A child with a rectangle of that size, centred in the parent.
    static engine::GameObject& Panel(engine::GameObject& parent, const std::string& name,
                                     engine::Vector2 size);
    // The same panel, placed at that anchored position.
    static engine::GameObject& Panel(engine::GameObject& parent, const std::string& name,
                                     engine::Vector2 size, engine::Vector2 position);
    // A panel showing an image.
    static engine::Image& ImagePanel(engine::GameObject& parent, const std::string& name,
                                     engine::Vector2 size);
    // A transparent graphic over the whole parent that catches every touch.
    static void AddTouchCatcher(engine::GameObject& object);
    // A text label; labels never catch touches, so that they cannot cover a button.
    static engine::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vector2 size);
    // The same label, placed at that anchored position.
    static engine::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                               engine::Vector2 position);
    // A label whose text follows a text key in the current language.
    static engine::Text& LocalizedLabel(engine::GameObject& parent, const std::string& name,
                                        engine::Vector2 size, const std::string& textKey);
    // Gives an existing label the text of a key in the current language.
    static void Localize(engine::Text& label, const std::string& textKey);
    // An image button with a caption.
    static ButtonParts MakeButton(engine::GameObject& parent, const std::string& name,
                                  engine::Vector2 position, engine::Vector2 size = ButtonSize);

    // The root of a dialog: it covers the screen, with its visible window, the child "Container", at
    // the given size; the view animation fades and scales the window.
    static std::unique_ptr<engine::GameObject> DialogRoot(const std::string& name, engine::Vector2 size);
    // The window of a root made by DialogRoot.
    static engine::GameObject& Window(engine::GameObject& root);
    // Makes an existing root a dialog root as DialogRoot does and returns its window.
    static engine::GameObject& DialogContainer(engine::GameObject& root, engine::Vector2 size);
    // The same, for a window that a tap around it closes: under the window lies a dimmed area over the
    // whole root, the child "Blocker", whose touch blocker takes that tap.
    struct DimmedParts {
        engine::GameObject* window;
        TouchBlocker* blocker;
    };
    static DimmedParts DimmedDialogContainer(engine::GameObject& root, engine::Vector2 size);
};

}  // namespace Nimbel::UI
