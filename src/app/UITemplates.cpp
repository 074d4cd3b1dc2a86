/*
 * Builds the UI kit's prefabs in code and registers a builder for each under its template name.
 * Small helpers make panels, labels and buttons; the dialog builders combine them and hand the
 * pieces to the dialog component as its Parts. The global canvas builder assembles the dialog
 * stack, overlay, blocker and connecting view, and refers to the other dialogs by template name.
 * Register adds the real builders first and then fills the slots still free with empty objects, so
 * that order must stay.
 */
#include "app/UITemplates.h"

#include <memory>
#include <string>

#include "app/AsyncConfirm.h"
#include "app/CommonMessage.h"
#include "app/CommonPopup.h"
#include "app/ConnectingView.h"
#include "app/GlobalCanvas.h"
#include "app/LayoutFitters.h"
#include "app/LocalizeText.h"
#include "app/PrefabRegister.h"
#include "app/UIBlocker.h"
#include "app/UIStack.h"
#include "app/grid/GridCell.h"
#include "app/guide/UIGuide.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Nimbel::UI {

namespace {

using engine::GameObject;

// Anchors at the parent's corners with no extra size make the rectangle follow the parent's size.
engine::RectTransform& Stretch(GameObject& object) {
    auto& rect = engine::RectTransform::Ensure(object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    return rect;
}

GameObject& Panel(GameObject& parent, const std::string& name, engine::Vector2 size) {
    GameObject& child = parent.CreateChild(name);
    engine::RectTransform::Ensure(child).SetSizeDelta(size);
    return child;
}

// A transparent full-screen graphic that catches every touch.
void AddTouchCatcher(GameObject& object) {
    Stretch(object);
    object.AddComponent<engine::Image>().SetColor(engine::Color(0, 0, 0, 0));
}

// Labels never catch touches, so that they cannot cover a button.
engine::Text& Label(GameObject& parent, const std::string& name, engine::Vector2 size) {
    auto& text = Panel(parent, name, size).AddComponent<engine::Text>();
    text.SetRaycastTarget(false);
    return text;
}

// Two buttons side by side at the foot of a dialog; a lone OK takes the left place.
constexpr engine::Vector2 kOkPosition{-180, -150};
// The positions are 360 apart and a button is 240 wide, which leaves a gap of 120 between the two.
constexpr engine::Vector2 kCancelPosition{180, -150};

// Borrowed pointers: the button's object, a child of the dialog, owns both components.
struct ButtonParts {
    engine::Button* button;
    engine::Text* label;
};

ButtonParts MakeButton(GameObject& parent, const std::string& name, engine::Vector2 position) {
    GameObject& object = Panel(parent, name, {240, 90});
    engine::RectTransform::Ensure(object).SetAnchoredPosition(position);
    // The label does not take touches, so this image is what gives the button a touchable area.
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    return {&button, &Label(object, "Label", {240, 90})};
}

// Dialog roots cover the screen; the visible content sits under "Container", which the view
// animation fades and scales.
GameObject& DialogContainer(GameObject& root, engine::Vector2 size) {
    Stretch(root);
    return Panel(root, "Container", size);
}

std::unique_ptr<GameObject> BuildBlocker() {
    auto root = std::make_unique<GameObject>("UIBlocker");
    AddTouchCatcher(*root);
    root->AddComponent<UIBlocker>();
    return root;
}

// Builds the four popup variants and the review dialog. The body leaves 40 of the width and 200 of
// the height for margins, title and buttons: 1200 x 700 gives a body of 1160 x 500.
std::unique_ptr<GameObject> BuildPopup(const std::string& name, engine::Vector2 size, bool withTitle) {
    auto root = std::make_unique<GameObject>(name);
    GameObject& container = DialogContainer(*root, size);
    container.AddComponent<engine::Image>();
    ::CommonPopup::Parts parts;
    // Without a title the reference stays empty, and CommonPopup skips empty labels when it sets
    // its texts.
    if (withTitle) parts.title = &Label(container, "Title", {size.x - 40, 60});
    parts.bodyText = &Label(container, "Body", {size.x - 40, size.y - 200});
    ButtonParts ok = MakeButton(container, "Ok", kOkPosition);
    ButtonParts cancel = MakeButton(container, "Cancel", kCancelPosition);
    parts.ok = ok.button;
    parts.okText = ok.label;
    parts.cancel = cancel.button;
    parts.cancelText = cancel.label;
    // The parts go in together with the component because its Awake subscribes to the buttons in
    // them.
    root->AddComponent<::CommonPopup>(std::move(parts));
    return root;
}

// Has no Cancel button, and CommonMessage answers Ok to the back key as well.
std::unique_ptr<GameObject> BuildMessage(const std::string& name, engine::Vector2 size) {
    auto root = std::make_unique<GameObject>(name);
    GameObject& container = DialogContainer(*root, size);
    container.AddComponent<engine::Image>();
    ::CommonMessage::Parts parts;
    parts.title = &Label(container, "Title", {size.x - 40, 60});
    parts.bodyText = &Label(container, "Body", {size.x - 40, size.y - 200});
    ButtonParts ok = MakeButton(container, "Ok", kOkPosition);
    parts.ok = ok.button;
    parts.okText = ok.label;
    root->AddComponent<::CommonMessage>(std::move(parts));
    return root;
}

std::unique_ptr<GameObject> BuildAsyncConfirm() {
    auto root = std::make_unique<GameObject>("AsyncConfirmDialog");
    GameObject& container = DialogContainer(*root, {900, 500});
    container.AddComponent<engine::Image>();
    ::AsyncConfirm::Parts parts;
    // The same margins as in BuildPopup, worked out for 900 x 500.
    parts.body = &Label(container, "Body", {860, 300});
    ButtonParts ok = MakeButton(container, "Ok", kOkPosition);
    ButtonParts cancel = MakeButton(container, "Cancel", kCancelPosition);
    // In these Parts the plain names ok and cancel are the labels; the buttons carry the Button
    // suffix.
    parts.okButton = ok.button;
    parts.ok = ok.label;
    parts.cancelButton = cancel.button;
    parts.cancel = cancel.label;
    root->AddComponent<::AsyncConfirm>(std::move(parts));
    return root;
}

// Dereferences the label without a check, so the reference must be filled.
void Localize(const engine::Ref<engine::Text>& label, const char* key) {
    label->GetGameObject().AddComponent<LocalizeText>(LocalizeText::Values{.textKey = key});
}

// The store review request keeps its texts in the template.
std::unique_ptr<GameObject> BuildReviewDialog() {
    // The title has to be requested, since Localize is called on it below.
    auto root = BuildPopup("ReviewDialog", {1000, 600}, true);
    const auto& parts = root->GetComponent<::CommonPopup>()->GetParts();
    Localize(parts.title, "ui_review");
    Localize(parts.bodyText, "ui_review_body");
    Localize(parts.okText, "ui_review_ok");
    Localize(parts.cancelText, "ui_review_no");
    return root;
}

std::unique_ptr<GameObject> BuildGlobalCanvas() {
    auto root = std::make_unique<GameObject>(UITemplates::GlobalCanvas);
    // Drawn through the scene's camera once a scene presenter attaches it, as an overlay until then.
    auto& canvas = root->AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
    canvas.SetSortingOrder(100);
    auto& scaler = root->AddComponent<engine::CanvasScaler>();
    scaler.SetScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1920, 1080});
    // Looks up the CanvasScaler on this object when it wakes and does nothing without one, so the
    // scaler is added first. At 1920 x 1080 both products are 17280, which selects a match of 1; a
    // narrower screen gets 0.4.
    root->AddComponent<CanvasAspectFitter>();
    auto& stack = root->AddComponent<UIStack>();
    auto& prefabs = root->AddComponent<PrefabRegister>();

    // Dialogs go into a container inside the safe area. The overlay, blocker and connecting view
    // hang directly from the root instead, so they cover the whole screen, including its unsafe
    // edges.
    GameObject& safeArea = root->CreateChild("SafeArea");
    Stretch(safeArea);
    safeArea.AddComponent<SafeArea>();
    GameObject& container = safeArea.CreateChild("Container");
    Stretch(container);
    stack.SetContainer(&container.GetTransform());
    // The stack gets a template name, unlike the canvas-wide blocker below, which is an object in
    // this tree.
    stack.SetBlockerPrefab(UITemplates::Blocker);

    GameObject& overlay = root->CreateChild("Overlay");
    Stretch(overlay);

    GameObject& blocker = root->CreateChild("Blocker");
    AddTouchCatcher(blocker);
    blocker.AddComponent<UIBlocker>();

    GameObject& connectingObject = root->CreateChild("Connecting");
    // The connecting view has a touch catcher of its own, so it can block input independently of
    // the global blocker.
    AddTouchCatcher(connectingObject);
    connectingObject.AddComponent<UIBlocker>();
    // A separate child, so the visible animation can be switched apart from the invisible catcher
    // around it.
    GameObject& animation = Panel(connectingObject, "Animation", {160, 160});
    animation.AddComponent<engine::Image>();
    auto& connecting = connectingObject.AddComponent<ConnectingView>();
    connecting.SetAnimationView(&animation);
    connecting.SetDelayTime(UITemplates::ConnectingDelayTime);
    connecting.SetGuaranteeTime(UITemplates::ConnectingGuaranteeTime);

    // Live pieces are passed as pointers into this tree, dialogs as template names.
    GlobalCanvas::Parts parts;
    parts.uiStack = &stack;
    parts.globalBlocker = &blocker;
    parts.connecting = &connecting;
    parts.commonPopupPrefab = UITemplates::CommonPopup;
    parts.commonMessagePrefab = UITemplates::CommonMessage;
    parts.commonPopupSmallPrefab = UITemplates::CommonPopupSmall;
    parts.commonMessageSmallPrefab = UITemplates::CommonMessageSmall;
    parts.commonPopupNoTitlePrefab = UITemplates::CommonPopupNoTitle;
    parts.commonPopupSNoTitlePrefab = UITemplates::CommonPopupSmallNoTitle;
    parts.prefabRegister = &prefabs;
    parts.overlayContainer = &overlay.GetTransform();
    // Added last, once every piece that its parts point to exists.
    root->AddComponent<GlobalCanvas>(std::move(parts));
    return root;
}

}  // namespace

void UITemplates::Register(engine::TemplateRegistry& templates) {
    templates.Register(Blocker, BuildBlocker);
    // Inside this class the bare names are template names, not the dialog classes, which is why
    // the builders write ::CommonPopup for the type.
    templates.Register(CommonPopup, [] { return BuildPopup("CommonPopup", {1200, 700}, true); });
    templates.Register(CommonPopupSmall, [] { return BuildPopup("CommonPopupSmall", {900, 500}, true); });
    templates.Register(CommonPopupNoTitle, [] {
        return BuildPopup("CommonPopupNoTitle", {1200, 700}, false);
    });
    templates.Register(CommonPopupSmallNoTitle, [] {
        return BuildPopup("CommonPopupSmallNoTitle", {900, 500}, false);
    });
    templates.Register(CommonMessage, [] { return BuildMessage("CommonMessage", {1200, 700}); });
    templates.Register(CommonMessageSmall, [] { return BuildMessage("CommonMessageSmall", {900, 500}); });
    templates.Register(GlobalCanvas, BuildGlobalCanvas);

    // A default-constructed register supplies the names its slots start with, so the templates
    // below match what an unchanged PrefabRegister asks for.
    const PrefabRegister defaults;
    templates.Register(defaults.AsyncConfirmDialog, BuildAsyncConfirm);
    templates.Register(defaults.ReviewDialog, BuildReviewDialog);
    templates.Register(defaults.TokuteiShoTorihiki, [] {
        return BuildMessage("TokuteiShoTorihiki", {1400, 900});
    });
    GridCell::RegisterTemplate(templates, defaults.GridCellPrefab);
    UIGuide::RegisterTemplate(templates, defaults.UIGuide);
    // Gives each remaining slot an empty object, so its name can be instantiated before a real
    // template exists. Running this earlier would claim names that the builders above need.
    for (std::string_view slot : PrefabRegister::SlotNames()) {
        std::string name(slot);
        if (templates.Contains(name)) continue;
        // The name is captured by value because the builder runs long after this loop's string is
        // gone.
        templates.Register(name, [name] { return std::make_unique<GameObject>(name); });
    }
}

}  // namespace Nimbel::UI
