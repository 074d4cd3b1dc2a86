#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"

namespace engine {
class TemplateRegistry;
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Nimbel::UI {

class TouchBlocker;

// The pieces every template of the game is built from, so that windows, dialogs and cells of every
// subsystem share their shapes: a template's factory makes a detached tree with these, puts the handles
// it needs into its view's `Parts` and adds the view with them. A window's template is registered by
// the static RegisterTemplate of its presenter (or of its single component), which its folder's
// registration calls.
//
//     void GiftPresenter::RegisterTemplate(engine::TemplateRegistry& templates) {
//         UIBuilder::RegisterDialog(templates, "GiftDialog", {900, 500}, [](GameObject& root, GameObject&
//         window) {
//             GiftView::Parts parts;
//             parts.body = &UIBuilder::Label(window, "Body", {860, 300});
//             parts.ok = UIBuilder::MakeButton(window, "Ok", UIBuilder::OkPosition).button;
//             root.AddComponent<GiftView>(std::move(parts));
//             root.AddComponent<GiftPresenter>();
//         });
//     }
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

    // Fills the root and the window of a dialog root.
    using DialogFill = std::function<void(engine::GameObject& root, engine::GameObject& window)>;
    // Registers the template of that name: a dialog root of that size, filled by fill.
    static void RegisterDialog(engine::TemplateRegistry& templates, const std::string& name,
                               engine::Vector2 size, DialogFill fill);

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
