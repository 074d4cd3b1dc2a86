/*
 * Builds the object trees behind the UI kit's template names and hands their builders to the
 * engine's registry. Each builder makes a detached tree and returns its ownership to the caller.
 * The global canvas refers to further templates by name, such as the stack's blocker and the
 * popups, so those must be registered before they are instantiated. Registration goes from the
 * kit's own templates to the managers, if none are there yet, and ends with empty placeholders for
 * the register slots still without a template.
 */
#include "app/stack/UITemplates.h"

#include <memory>
#include <string>

#include "app/audio/AudioManager.h"
#include "app/dialogs/AsyncConfirm.h"
#include "app/dialogs/CommonMessage.h"
#include "app/dialogs/CommonPopup.h"
#include "app/dialogs/ConnectingView.h"
#include "app/grid/GridCell.h"
#include "app/guide/UIGuide.h"
#include "app/screen/UIBuilder.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/LayoutFitters.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/UIBlocker.h"
#include "app/stack/UIStack.h"
#include "app/text/LocalizeText.h"
#include "app/toolkit/ScreenTap.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/ParticleSystem.h"

namespace Nimbel::UI {

namespace {

using engine::GameObject;

std::unique_ptr<GameObject> BuildBlocker() {
    auto root = std::make_unique<GameObject>("UIBlocker");
    UIBuilder::AddTouchCatcher(*root);
    root->AddComponent<UIBlocker>();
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
    root->AddComponent<CanvasAspectFitter>();
    auto& stack = root->AddComponent<UIStack>();
    auto& prefabs = root->AddComponent<PrefabRegister>();

    // ScreenDriver finds windows under the path GlobalCanvas/SafeArea/Container, so renaming
    // either of these objects breaks the taps in the tests.
    GameObject& safeArea = root->CreateChild("SafeArea");
    UIBuilder::Stretch(safeArea);
    safeArea.AddComponent<SafeArea>();
    GameObject& container = safeArea.CreateChild("Container");
    UIBuilder::Stretch(container);
    stack.SetContainer(&container.GetTransform());
    stack.SetBlockerPrefab(UITemplates::Blocker);

    // A child of the root rather than of SafeArea, so the fitting done there does not confine what
    // is put here.
    GameObject& overlay = root->CreateChild("Overlay");
    UIBuilder::Stretch(overlay);

    // One blocker for the whole canvas, handed to GlobalCanvas below; the stack is given its own
    // by template name above.
    GameObject& blocker = root->CreateChild("Blocker");
    UIBuilder::AddTouchCatcher(blocker);
    blocker.AddComponent<UIBlocker>();

    GameObject& connectingObject = root->CreateChild("Connecting");
    UIBuilder::AddTouchCatcher(connectingObject);
    connectingObject.AddComponent<UIBlocker>();
    GameObject& animation = UIBuilder::Panel(connectingObject, "Animation", {160, 160});
    animation.AddComponent<engine::Image>();
    auto& connecting = connectingObject.AddComponent<ConnectingView>();
    connecting.SetAnimationView(&animation);
    // With a delay of 0.5 and a guarantee of 1.0, a request of 0.3 seconds shows no animation,
    // while one of 0.7 shows it at 0.5 and keeps it until 1.5.
    connecting.SetDelayTime(UITemplates::ConnectingDelayTime);
    connecting.SetGuaranteeTime(UITemplates::ConnectingGuaranteeTime);

    // These pointers stay valid after the return: moving the unique_ptr passes on ownership
    // without moving the objects. GlobalCanvas is added last because the parts it takes must exist
    // first.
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
    root->AddComponent<GlobalCanvas>(std::move(parts));
    return root;
}

// The burst neither loops nor starts on waking, so it has to be played explicitly. With 0.1 of
// emission and a particle lifetime of 0.5, it is over about 0.6 after its start.
engine::ParticleSystem& TapBurst(GameObject& object) {
    auto& particle = object.AddComponent<engine::ParticleSystem>();
    particle.SetLoop(false);
    particle.SetPlayOnAwake(false);
    particle.SetDuration(0.1f);
    particle.SetStartLifetime(0.5f);
    return particle;
}

// The tap layer: its own overlay camera over the scene camera and a burst whose second system follows
// the first as its child.
std::unique_ptr<GameObject> BuildScreenTap() {
    auto root = std::make_unique<GameObject>(::ScreenTap::Template);
    GameObject& cameraObject = root->CreateChild("TapCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetRenderType(engine::Camera::RenderType::Overlay);
    camera.SetOrthographicSize(5);
    camera.GetTransform().SetPosition({0, 0, -10});
    GameObject& effect = root->CreateChild("TapEffect");
    GameObject& first = root->CreateChild("TapParticle");
    GameObject& second = first.CreateChild("TapParticle2");
    ::ScreenTap::Parts parts;
    parts.tapEffect = &effect.GetTransform();
    parts.camera = &camera;
    parts.tapParticle = &TapBurst(first);
    parts.tapParticle2 = &TapBurst(second);
    root->AddComponent<::ScreenTap>(std::move(parts));
    return root;
}

}  // namespace

void UITemplates::Register(engine::TemplateRegistry& templates) {
    // The leading :: below matters: inside this member function the bare names CommonPopup and
    // CommonMessage would mean the string constants of UITemplates, not the window classes.
    templates.Register(Blocker, BuildBlocker);
    ::CommonPopup::RegisterTemplate(templates);
    ::CommonMessage::RegisterTemplate(templates);
    ::AsyncConfirm::RegisterTemplate(templates);
    templates.Register(GlobalCanvas, BuildGlobalCanvas);
    templates.Register(ScreenTap, BuildScreenTap);
    // Keeps a template registered earlier. Blocker, GlobalCanvas and ScreenTap have no such check,
    // so a replacement for one of them must be registered after this call.
    if (!templates.Contains(Managers)) {
        templates.Register(Managers, [] {
            auto root = std::make_unique<GameObject>(UITemplates::Managers);
            Nimbel::AudioManager::AddTo(*root);
            return root;
        });
    }

    // Made only to read its default names, so that both templates are registered under the names a
    // fresh PrefabRegister holds.
    const PrefabRegister defaults;
    GridCell::RegisterTemplate(templates, defaults.GridCellPrefab);
    UIGuide::RegisterTemplate(templates, defaults.UIGuide);
    // Runs last so that Contains sees the names registered above and leaves their templates alone.
    for (std::string_view slot : PrefabRegister::SlotNames()) {
        std::string name(slot);
        if (templates.Contains(name)) continue;
        // The name is captured by value because the builder can run after this iteration's string
        // is gone.
        templates.Register(name, [name] { return std::make_unique<GameObject>(name); });
    }
}

}  // namespace Nimbel::UI
