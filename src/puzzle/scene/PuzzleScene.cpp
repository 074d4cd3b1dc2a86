/*
 * This code lays out the puzzle scene: camera, stage container, darkness, canvas with touch
 * surface and HUD, and a root object with the view and the presenter. Register gives the scene
 * manager the Build function, which creates the objects from the back to the front and gathers
 * pointers to them in Parts structs. The HUD helpers fill their own Parts and a few fields of the
 * view's, and each struct is moved into its component once it is complete. The order matters,
 * since the canvas, the camera controller and the effects take objects that must already exist.
 */
#include "puzzle/scene/PuzzleScene.h"

#include <memory>
#include <vector>

#include "app/camera/PanZoomCameraController.h"
#include "app/guide/BackgroundMask.h"
#include "app/screen/UIBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Animator.h"
#include "engine/world/AnimatorController.h"
#include "engine/world/AnimatorControllers.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "puzzle/effect/PuzzleAudio.h"
#include "puzzle/effect/PuzzleEffect.h"
#include "puzzle/scene/BoosterButton.h"
#include "puzzle/scene/PuzzlePresenter.h"
#include "puzzle/scene/PuzzleSubject.h"
#include "puzzle/scene/PuzzleUIView.h"
#include "puzzle/scene/PuzzleView.h"
#include "puzzle/strip/DroppedItemListView.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using Nimbel::UI::UIBuilder;

// The clips are numbered from 0, so 3 means bgm_puzzle_0 to bgm_puzzle_2.
constexpr int BgmCount = 3;
constexpr float EdgeWidth = 40;
constexpr float LineWidth = 30;
constexpr float BarHeight = 20;
// Drawn above the stage, below a hinted item.
constexpr int DarknessOrder = 10000;

// Both anchors are set to the same point, so the object keeps its size when the parent's changes,
// and the position is an offset from that point. With the anchor {1, 1} and the position {-140,
// -70}, it sits 140 left of and 70 below the parent's top right corner.
GameObject& Placed(GameObject& parent, const std::string& name, Vector2 size, Vector2 position,
                   Vector2 anchor = {0.5f, 0.5f}) {
    GameObject& object = UIBuilder::Panel(parent, name, size);
    auto& rect = engine::RectTransform::Ensure(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    return object;
}

// Finds or creates the one controller that all subject slots share. A single "Hide" trigger runs
// the whole cycle: Hide and Show last 0.3 each and move on when they have played to the end, so a
// slot is back in Idle after 0.6.
std::shared_ptr<const engine::AnimatorController> SubjectController() {
    // Only the first slot ever built gets past this line. The others, and later loads of the
    // scene, reuse the registered controller.
    if (auto found = engine::AnimatorControllers::Find(PuzzleScene::SubjectAnimator)) return found;
    // "Hide" plays once and the slot comes back into view with what it shows then.
    auto controller = std::make_shared<const engine::AnimatorController>(
        PuzzleScene::SubjectAnimator,
        std::vector<engine::AnimatorState>{{"Idle", 1, true}, {"Hide", 0.3f}, {"Show", 0.3f}},
        std::vector<engine::AnimatorTransition>{
            {"", "Hide", "Hide", std::nullopt}, {"Hide", "Show", "", 1.0f}, {"Show", "Idle", "", 1.0f}});
    engine::AnimatorControllers::Register(controller);
    return controller;
}

PuzzleSubject& BuildSubject(GameObject& container, int index) {
    // The slots are 320 apart and 300 wide, which leaves gaps of 20. Indices 0 to 3 give x = -480,
    // -160, 160 and 480, a row centred on the container.
    GameObject& slot = Placed(container, "Subject" + std::to_string(index), {300, 90},
                              {-480 + 320 * static_cast<float>(index), 0});
    slot.AddComponent<engine::Animator>().SetRuntimeAnimatorController(SubjectController());
    PuzzleSubject::Parts parts;
    parts.label = &UIBuilder::Label(slot, "Label", {280, 80});
    engine::Image& image = UIBuilder::ImagePanel(slot, "Image", {120, 80});
    image.SetRaycastTarget(false);
    // The slot starts with its words shown, and the image that lies over them stays hidden until
    // it is needed.
    image.GetGameObject().SetActive(false);
    parts.image = &image;
    GameObject& base = Placed(slot, "SuggestionBase", {60, 60}, {130, 30});
    parts.suggestionBase = &base.AddComponent<engine::CanvasGroup>();
    parts.suggestionButton = UIBuilder::MakeButton(base, "SuggestionButton", {0, 0}, {60, 60}).button;
    base.SetActive(false);
    // Added last, because the component takes the finished parts with it.
    return slot.AddComponent<PuzzleSubject>(std::move(parts));
}

BoosterButton& BuildBooster(GameObject& parent, const std::string& name, Vector2 position) {
    GameObject& object = Placed(parent, name, {140, 140}, position, {1, 0});
    // This image is what the button is touched by. The images of the badges below refuse raycasts,
    // so they do not take the tap from it.
    object.AddComponent<engine::Image>();
    object.AddComponent<engine::Button>();
    BoosterButton::Parts parts;
    GameObject& plus = Placed(object, "PlusBase", {50, 50}, {50, 50});
    plus.AddComponent<engine::Image>().SetRaycastTarget(false);
    parts.plusBase = &plus;
    // The plus and the count lie on the same spot, so they would overlap if both were shown.
    GameObject& count = Placed(object, "CountBase", {50, 50}, {50, 50});
    count.AddComponent<engine::Image>().SetRaycastTarget(false);
    parts.countBase = &count;
    parts.countLabel = &UIBuilder::Label(count, "Count", {50, 50});
    GameObject& time = Placed(object, "TimeBase", {80, 40}, {0, -60});
    time.AddComponent<engine::Image>().SetRaycastTarget(false);
    parts.timeBase = &time;
    parts.timeLabel = &UIBuilder::Label(time, "Time", {80, 40});
    return object.AddComponent<BoosterButton>(std::move(parts));
}

// Makes a piece that has no parent yet and belongs to the caller, unlike AddPiece, which creates
// it inside the container.
std::unique_ptr<GameObject> ProgressPiece(const std::string& name, float width) {
    auto piece = std::make_unique<GameObject>(name);
    engine::RectTransform::Ensure(*piece).SetSizeDelta({width, BarHeight});
    piece->AddComponent<engine::Image>().SetRaycastTarget(false);
    return piece;
}

engine::RectTransform& AddPiece(GameObject& container, const std::string& name, float width) {
    auto& rect = engine::RectTransform::Ensure(container.CreateChild(name));
    rect.SetSizeDelta({width, BarHeight});
    rect.GetGameObject().AddComponent<engine::Image>().SetRaycastTarget(false);
    return rect;
}

// Besides its own parts it fills the time and subject fields of viewParts, so it has to run before
// those are moved into the view. Children created later lie over earlier ones, which is why the
// pause screen comes first and the opening last.
PuzzleUIView& BuildHud(GameObject& canvas, PuzzleView::Parts& viewParts) {
    GameObject& hud = canvas.CreateChild("HUD");
    UIBuilder::Stretch(hud);
    PuzzleUIView::Parts parts;

    engine::Image& pauseScreen = hud.CreateChild("PauseScreen").AddComponent<engine::Image>();
    UIBuilder::Stretch(pauseScreen.GetGameObject());
    pauseScreen.SetColor(engine::Color(0, 0, 0, 0.6f));
    pauseScreen.GetGameObject().SetActive(false);
    parts.pauseScreen = &pauseScreen;

    // "Top" has no size and serves as a fixed point in the top left corner. The button lies 80 to
    // the right of it and 80 below.
    parts.pauseButton = UIBuilder::MakeButton(Placed(hud, "Top", {0, 0}, {0, 0}, {0, 1}), "PauseButton",
                                              {80, -80}, {110, 110})
                            .button;

    GameObject& progress = Placed(hud, "Progress", {400, BarHeight}, {0, -60}, {0.5f, 1});
    parts.progressContainer = &engine::RectTransform::Ensure(progress);
    // The base pieces are created before the pieces of the bar itself, so the bar lies over its
    // base.
    parts.progressLeftEdgeBase = &AddPiece(progress, "LeftEdgeBase", EdgeWidth);
    parts.progressLineBase = &AddPiece(progress, "LineBase", LineWidth);
    parts.progressRightEdgeBase = &AddPiece(progress, "RightEdgeBase", EdgeWidth);
    parts.progressLeftEdge = &AddPiece(progress, "LeftEdge", EdgeWidth);
    parts.progressLine = &AddPiece(progress, "Line", LineWidth);
    parts.progressRightEdge = &AddPiece(progress, "RightEdge", EdgeWidth);
    // The HUD can use these two to make further line segments, with the same size as the ones
    // placed above.
    parts.buildProgressLine = [] { return ProgressPiece("Line", LineWidth); };
    parts.buildProgressLineBase = [] { return ProgressPiece("LineBase", LineWidth); };

    GameObject& time = Placed(hud, "Time", {200, 80}, {-140, -70}, {1, 1});
    engine::Image& timeBase = time.AddComponent<engine::Image>();
    timeBase.SetRaycastTarget(false);
    parts.timeBase = &timeBase;
    parts.timeText = &UIBuilder::Label(time, "TimeText", {200, 80});
    parts.timeText->SetColor(engine::Color::Black());
    viewParts.timeContainer = &time;

    GameObject& subjects = Placed(hud, "Subjects", {1300, 110}, {0, 80}, {0.5f, 0});
    parts.subjectContainer = &subjects.AddComponent<engine::CanvasGroup>();
    // The index is also the place from left to right, so subjectNames[0] is the leftmost slot.
    for (int i = 0; i < static_cast<int>(PuzzleUIView::SubjectCount); ++i)
        parts.subjectNames[static_cast<std::size_t>(i)] = &BuildSubject(subjects, i);
    viewParts.subjectContainer = &subjects;
    // This relies on SubjectCount being at least 4.
    viewParts.subject3 = &parts.subjectNames[3]->GetGameObject();

    DroppedItemListView& strip =
        DroppedItemListView::Build(Placed(hud, "Drops", {480, 80}, {300, -170}, {0, 1}));
    parts.droppedItemListView = &strip;

    // A point without size in the bottom right corner. The buttons stand 160 apart at 260, 420 and
    // 580, which leaves gaps of 20 between their heights of 140.
    GameObject& boosters = Placed(hud, "Boosters", {0, 0}, {0, 0}, {1, 0});
    parts.hintButton = &BuildBooster(boosters, "HintButton", {-100, 260});
    parts.timeButton = &BuildBooster(boosters, "TimeButton", {-100, 420});
    parts.lanternButton = &BuildBooster(boosters, "LanternButton", {-100, 580});

    // The opening covers the stage and catches every touch until it has faded.
    GameObject& back = hud.CreateChild("OpeningBack");
    UIBuilder::AddTouchCatcher(back);
    // AddTouchCatcher has already put an Image on the object, so it is only coloured here. Its
    // alpha of 1 hides the stage completely.
    back.GetComponent<engine::Image>()->SetColor(engine::Color(0.1f, 0.1f, 0.1f, 1));
    parts.openingBack = &back.AddComponent<engine::CanvasGroup>();
    back.SetActive(false);
    // Created after the opening's background, so the title can be read on top of it.
    parts.subjectTitle = &UIBuilder::Label(hud, "SubjectTitle", {1200, 120});
    parts.subjectTitle->GetGameObject().SetActive(false);
    return hud.AddComponent<PuzzleUIView>(std::move(parts));
}

// Runs when the scene is loaded. The scene argument is not needed, since the objects are created
// through the engine.
void Build(engine::Scene&) {
    engine::Engine& engine = engine::Engine::Instance();
    GameObject& cameraObject = engine.CreateObject("Main Camera");
    // The stage keeps its default depth, so the camera needs this distance to have it in view.
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    camera.MakeMain();

    PuzzleView::Parts viewParts;
    viewParts.mainCamera = &camera;
    viewParts.backgroundContainer = &engine.CreateObject("Stage");

    // The Shadow mode's darkness over the stage, with the lantern's window in it.
    GameObject& darkness = engine.CreateObject("Darkness");
    darkness.AddComponent<engine::SpriteRenderer>().SetSortingOrder(DarknessOrder);
    BackgroundMask& mask = darkness.AddComponent<BackgroundMask>();
    // The darkness starts switched off, but the object must exist because the camera controller
    // below receives its mask.
    darkness.SetActive(false);

    GameObject& canvasObject = engine.CreateObject("PuzzleCanvas");
    // Drawn by the stage camera, below the global canvas and its dialogs.
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    UIBuilder::Stretch(canvasObject);
    // The first child of the canvas, so the HUD's buttons lie over it and get their touches first.
    // What they leave pans and zooms the camera.
    GameObject& surface = canvasObject.CreateChild("TouchSurface");
    UIBuilder::AddTouchCatcher(surface);
    Nimbel::PanZoomCameraController::Settings settings;
    settings.camera = &camera;
    settings.userScreenMask = true;
    settings.backgroundMask = &mask;
    viewParts.cameraController = &surface.AddComponent<Nimbel::PanZoomCameraController>(settings);
    // Must come before the effects are built, as they take the HUD's object from uiView.
    viewParts.uiView = &BuildHud(canvasObject, viewParts);
    GameObject& rules = canvasObject.CreateChild("RuleParent");
    UIBuilder::Stretch(rules);
    viewParts.ruleParent = &rules;

    std::vector<std::shared_ptr<const engine::AudioClip>> bgm;
    for (int i = 0; i < BgmCount; ++i) {
        auto clip = engine::AudioClips::Find(PuzzleScene::BgmName(i));
        // A clip that is not registered yet is registered under its name, so the list has no gaps
        // and bgm[2] is always bgm_puzzle_2.
        bgm.push_back(clip ? clip : engine::AudioClips::Register(PuzzleScene::BgmName(i), 120));
    }
    GameObject& root = engine.CreateObject(PuzzleScene::RootName);
    PuzzleEffect::BuildOptions effects;
    effects.hudRoot = &viewParts.uiView->GetGameObject();
    viewParts.puzzleEffect = &PuzzleEffect::Build(root, camera, effects);
    viewParts.puzzleAudio = &PuzzleAudio::Build(root);
    // viewParts is empty after this move, so every part has to be filled in above. The view goes
    // on before the presenter that works with it.
    root.AddComponent<PuzzleView>(std::move(viewParts));
    root.AddComponent<PuzzlePresenter>(std::move(bgm));
}

}  // namespace

std::string PuzzleScene::BgmName(int index) {
    // The index is not checked against BgmCount: 0 gives "bgm_puzzle_0", and a larger one gives a
    // name that Build has not registered.
    return "bgm_puzzle_" + std::to_string(index);
}

void PuzzleScene::Register(engine::SceneManager& scenes) {
    // Only the function is handed over here, and the objects are created when the scene is loaded.
    scenes.Register(SceneName, Build);
}
