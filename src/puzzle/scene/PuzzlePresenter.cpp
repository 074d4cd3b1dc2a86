/*
 * Builds the puzzle scene from code and runs one game in it. BuildScene creates the camera, stage,
 * canvas and HUD and hands their references to the view and the presenter. OnAwake chooses the
 * model and gives it its stage, SubscribeEvent connects model and view in both directions, and
 * OnStart either plays the opening and starts the game or reports the failure and goes home. The
 * steps share the flags _viewSetUp, _updating and _setUpFailed, so they have to run in that order.
 */
#include "puzzle/scene/PuzzlePresenter.h"

#include <memory>
#include <string>
#include <vector>

#include "app/camera/PanZoomCameraController.h"
#include "app/guide/BackgroundMask.h"
#include "app/screen/UIBuilder.h"
#include "app/stack/GlobalCanvas.h"
#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/Transform.h"
#include "engine/platform/AppPause.h"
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
#include "masterdata/MasterData.h"
#include "playerdata/app/TransitionParameter.h"
#include "puzzle/FallbackStage.h"
#include "puzzle/PuzzleServices.h"
#include "puzzle/effect/PuzzleAudio.h"
#include "puzzle/effect/PuzzleEffect.h"
#include "puzzle/scene/BoosterButton.h"
#include "puzzle/scene/PuzzleSubject.h"
#include "puzzle/scene/PuzzleUIView.h"
#include "puzzle/scene/TutorialPuzzle.h"
#include "puzzle/strip/DroppedItemListView.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using Nimbel::UI::UIBuilder;

constexpr int BgmCount = 3;
constexpr float EdgeWidth = 40;
constexpr float LineWidth = 30;
constexpr float BarHeight = 20;
// Drawn above the stage, below a hinted item.
constexpr int DarknessOrder = 10000;

// A HUD corner or edge: both anchors at that point of the parent, so that the position counts from it.
GameObject& AnchorTo(GameObject& object, Vector2 anchor) {
    // The anchor is a fraction of the parent counted from its bottom left: {0, 1} is the top left
    // corner, {1, 0} the bottom right.
    engine::RectTransform::Ensure(object).SetAnchors(anchor, anchor);
    return object;
}

std::shared_ptr<const engine::AnimatorController> SubjectController() {
    // The subject slots share one controller: the first call registers it under its name and later
    // calls find it there.
    if (auto found = engine::AnimatorControllers::Find(PuzzlePresenter::SubjectAnimator)) return found;
    // "Hide" plays once and the slot comes back into view with what it shows then.
    auto controller = std::make_shared<const engine::AnimatorController>(
        PuzzlePresenter::SubjectAnimator,
        std::vector<engine::AnimatorState>{{"Idle", 1, true}, {"Hide", 0.3f}, {"Show", 0.3f}},
        std::vector<engine::AnimatorTransition>{
            {"", "Hide", "Hide", std::nullopt}, {"Hide", "Show", "", 1.0f}, {"Show", "Idle", "", 1.0f}});
    engine::AnimatorControllers::Register(controller);
    return controller;
}

PuzzleSubject& BuildSubject(GameObject& container, int index) {
    // Slots are 300 wide and 320 apart, which leaves gaps of 20. Index 0 lies at -480 and index 3
    // at 480, so the row is centred for four slots; another count needs another start.
    GameObject& slot = UIBuilder::Panel(container, "Subject" + std::to_string(index), {300, 90},
                                        {-480 + 320 * static_cast<float>(index), 0});
    slot.AddComponent<engine::Animator>().SetRuntimeAnimatorController(SubjectController());
    PuzzleSubject::Parts parts;
    parts.label = &UIBuilder::Label(slot, "Label", {280, 80});
    engine::Image& image = UIBuilder::ImagePanel(slot, "Image", {120, 80});
    image.SetRaycastTarget(false);
    image.GetGameObject().SetActive(false);
    parts.image = &image;
    GameObject& base = UIBuilder::Panel(slot, "SuggestionBase", {60, 60}, {130, 30});
    parts.suggestionBase = &base.AddComponent<engine::CanvasGroup>();
    parts.suggestionButton = UIBuilder::MakeButton(base, "SuggestionButton", {0, 0}, {60, 60}).button;
    base.SetActive(false);
    return slot.AddComponent<PuzzleSubject>(std::move(parts));
}

BoosterButton& BuildBooster(GameObject& parent, const std::string& name, Vector2 position) {
    GameObject& object = AnchorTo(UIBuilder::Panel(parent, name, {140, 140}, position), {1, 0});
    object.AddComponent<engine::Image>();
    // The Button has to be added before the BoosterButton below, whose Awake looks it up on the
    // same object.
    object.AddComponent<engine::Button>();
    BoosterButton::Parts parts;
    GameObject& plus = UIBuilder::Panel(object, "PlusBase", {50, 50}, {50, 50});
    plus.AddComponent<engine::Image>().SetRaycastTarget(false);
    parts.plusBase = &plus;
    // Takes the same place as the plus badge, because SetCount shows one of the two at a time.
    GameObject& count = UIBuilder::Panel(object, "CountBase", {50, 50}, {50, 50});
    count.AddComponent<engine::Image>().SetRaycastTarget(false);
    parts.countBase = &count;
    parts.countLabel = &UIBuilder::Label(count, "Count", {50, 50});
    GameObject& time = UIBuilder::Panel(object, "TimeBase", {80, 40}, {0, -60});
    time.AddComponent<engine::Image>().SetRaycastTarget(false);
    parts.timeBase = &time;
    parts.timeLabel = &UIBuilder::Label(time, "Time", {80, 40});
    // The type is not set here: the button reports BoosterType::Hint until SetType gives it
    // another.
    return object.AddComponent<BoosterButton>(std::move(parts));
}

// Makes a loose piece that belongs to the caller, for the callbacks with which the HUD view can
// build further line pieces.
std::unique_ptr<GameObject> ProgressPiece(const std::string& name, float width) {
    auto piece = std::make_unique<GameObject>(name);
    engine::RectTransform::Ensure(*piece).SetSizeDelta({width, BarHeight});
    piece->AddComponent<engine::Image>().SetRaycastTarget(false);
    return piece;
}

// The counterpart of ProgressPiece for the pieces that exist from the start: it is created inside
// the container, and the caller gets just its transform.
engine::RectTransform& AddPiece(GameObject& container, const std::string& name, float width) {
    engine::Image& piece = UIBuilder::ImagePanel(container, name, {width, BarHeight});
    piece.SetRaycastTarget(false);
    return *engine::RectTransform::Of(piece.GetGameObject());
}

// Fills two sets of references on the way: parts goes to the PuzzleUIView, while viewParts
// receives the objects that PuzzleView handles itself. As parts is moved into the component at the
// end, a reference set after that would be lost.
PuzzleUIView& BuildHud(GameObject& canvas, PuzzleView::Parts& viewParts) {
    GameObject& hud = canvas.CreateChild("HUD");
    UIBuilder::Stretch(hud);
    PuzzleUIView::Parts parts;

    engine::Image& pauseScreen = hud.CreateChild("PauseScreen").AddComponent<engine::Image>();
    UIBuilder::Stretch(pauseScreen.GetGameObject());
    pauseScreen.SetColor(engine::Color(0, 0, 0, 0.6f));
    pauseScreen.GetGameObject().SetActive(false);
    parts.pauseScreen = &pauseScreen;

    // The holder has no size and sits in the top left corner, so the button's {80, -80} counts 80
    // to the right and 80 down from there.
    parts.pauseButton = UIBuilder::MakeButton(AnchorTo(UIBuilder::Panel(hud, "Top", {0, 0}, {0, 0}), {0, 1}),
                                              "PauseButton", {80, -80}, {110, 110})
                            .button;

    GameObject& progress = AnchorTo(UIBuilder::Panel(hud, "Progress", {400, BarHeight}, {0, -60}), {0.5f, 1});
    parts.progressContainer = &engine::RectTransform::Ensure(progress);
    parts.progressLeftEdgeBase = &AddPiece(progress, "LeftEdgeBase", EdgeWidth);
    parts.progressLineBase = &AddPiece(progress, "LineBase", LineWidth);
    parts.progressRightEdgeBase = &AddPiece(progress, "RightEdgeBase", EdgeWidth);
    parts.progressLeftEdge = &AddPiece(progress, "LeftEdge", EdgeWidth);
    parts.progressLine = &AddPiece(progress, "Line", LineWidth);
    parts.progressRightEdge = &AddPiece(progress, "RightEdge", EdgeWidth);
    // Each call gives a new object, so the view can lengthen the bar without knowing how a piece
    // is made. Both callbacks use the width of the pieces added above, which keeps old and new
    // pieces alike.
    parts.buildProgressLine = [] { return ProgressPiece("Line", LineWidth); };
    parts.buildProgressLineBase = [] { return ProgressPiece("LineBase", LineWidth); };

    GameObject& time = AnchorTo(UIBuilder::Panel(hud, "Time", {200, 80}, {-140, -70}), {1, 1});
    engine::Image& timeBase = time.AddComponent<engine::Image>();
    timeBase.SetRaycastTarget(false);
    parts.timeBase = &timeBase;
    parts.timeText = &UIBuilder::Label(time, "TimeText", {200, 80});
    parts.timeText->SetColor(engine::Color::Black());
    viewParts.timeContainer = &time;

    GameObject& subjects = AnchorTo(UIBuilder::Panel(hud, "Subjects", {1300, 110}, {0, 80}), {0.5f, 0});
    parts.subjectContainer = &subjects.AddComponent<engine::CanvasGroup>();
    for (int i = 0; i < static_cast<int>(PuzzleUIView::SubjectCount); ++i)
        parts.subjectNames[static_cast<std::size_t>(i)] = &BuildSubject(subjects, i);
    viewParts.subjectContainer = &subjects;
    // Needs the loop above to have run and SubjectCount to be at least 4, as the fourth slot is
    // read without a check.
    viewParts.subject3 = &parts.subjectNames[3]->GetGameObject();

    DroppedItemListView& strip =
        DroppedItemListView::Build(AnchorTo(UIBuilder::Panel(hud, "Drops", {480, 80}, {300, -170}), {0, 1}));
    parts.droppedItemListView = &strip;

    // The holder has no size, so the buttons' own corner anchors all fall on this one point and
    // their positions count from it. They stand 160 apart, at 260, 420 and 580, which leaves 20
    // between buttons 140 high.
    GameObject& boosters = AnchorTo(UIBuilder::Panel(hud, "Boosters", {0, 0}, {0, 0}), {1, 0});
    parts.hintButton = &BuildBooster(boosters, "HintButton", {-100, 260});
    parts.timeButton = &BuildBooster(boosters, "TimeButton", {-100, 420});
    parts.lanternButton = &BuildBooster(boosters, "LanternButton", {-100, 580});

    // The opening covers the stage and catches every touch until it has faded.
    GameObject& back = hud.CreateChild("OpeningBack");
    UIBuilder::AddTouchCatcher(back);
    // The Image comes from AddTouchCatcher, so that call has to stay ahead of this line, which
    // does not check the pointer.
    back.GetComponent<engine::Image>()->SetColor(engine::Color(0.1f, 0.1f, 0.1f, 1));
    parts.openingBack = &back.AddComponent<engine::CanvasGroup>();
    back.SetActive(false);
    parts.subjectTitle = &UIBuilder::Label(hud, "SubjectTitle", {1200, 120});
    parts.subjectTitle->GetGameObject().SetActive(false);
    return hud.AddComponent<PuzzleUIView>(std::move(parts));
}

// The order follows the references: the camera comes first because the canvas, the pan and zoom
// controller and the effects take it, the HUD comes before the effects, which need its root, and
// the view and presenter come last, when their parts are complete.
void BuildScene(engine::Scene&) {
    engine::Engine& engine = engine::Engine::Instance();
    GameObject& cameraObject = engine.CreateObject("Main Camera");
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
    darkness.SetActive(false);

    GameObject& canvasObject = engine.CreateObject("PuzzleCanvas");
    // Drawn by the stage camera, below the global canvas and its dialogs.
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    UIBuilder::Stretch(canvasObject);
    // Created ahead of the HUD so that it lies beneath it; a catcher on top would take the touches
    // meant for the HUD's buttons.
    GameObject& surface = canvasObject.CreateChild("TouchSurface");
    UIBuilder::AddTouchCatcher(surface);
    Nimbel::PanZoomCameraController::Settings settings;
    settings.camera = &camera;
    settings.userScreenMask = true;
    settings.backgroundMask = &mask;
    viewParts.cameraController = &surface.AddComponent<Nimbel::PanZoomCameraController>(settings);
    viewParts.uiView = &BuildHud(canvasObject, viewParts);
    GameObject& rules = canvasObject.CreateChild("RuleParent");
    UIBuilder::Stretch(rules);
    viewParts.ruleParent = &rules;

    std::vector<std::shared_ptr<const engine::AudioClip>> bgm;
    for (int i = 0; i < BgmCount; ++i) {
        // A clip already registered under this name is reused, and otherwise one is registered
        // here. Either way the list gets one entry per index, which OnPlayBGM relies on when it
        // uses a spot's bgm_id as the position in the list.
        auto clip = engine::AudioClips::Find(PuzzlePresenter::BgmName(i));
        bgm.push_back(clip ? clip : engine::AudioClips::Register(PuzzlePresenter::BgmName(i), 120));
    }
    GameObject& root = engine.CreateObject(PuzzlePresenter::RootName);
    PuzzleEffect::BuildOptions effects;
    effects.hudRoot = &viewParts.uiView->GetGameObject();
    viewParts.puzzleEffect = &PuzzleEffect::Build(root, camera, effects);
    viewParts.puzzleAudio = &PuzzleAudio::Build(root);
    // Moves viewParts away, so the lines above that read uiView from it have to stay before this
    // one. The presenter follows the view because its hooks work through View().
    root.AddComponent<PuzzleView>(std::move(viewParts));
    root.AddComponent<PuzzlePresenter>(std::move(bgm));
}

}  // namespace

// Gives the current model as a game, or null when there is none or it is of another kind. The cast
// is repeated only when the model has changed, since Update asks for the game every frame; a
// failed cast is remembered as null too.
puzzle::IPuzzleGame* PuzzlePresenter::Game() const {
    if (_castModel != _baseModel) {
        _castModel = _baseModel;
        _castGame = dynamic_cast<puzzle::IPuzzleGame*>(_baseModel.get());
    }
    return _castGame;
}

// Null stands for the normal game, and callers choose their path by it. The cast is tried only on
// a replaced model. In the tutorial's case the code below counts on Model() being null instead.
puzzle::ITutorialPuzzle* PuzzlePresenter::TutorialModel() const {
    return ModelReplaced() ? dynamic_cast<puzzle::ITutorialPuzzle*>(_baseModel.get()) : nullptr;
}

void PuzzlePresenter::OnAwake() {
    TransitionParameter& transition = TransitionParameter::Instance();
    const TransitionParameter::Stage stage = transition.StageData;
    if (transition.IsTutorialTransition) {
        // A tutorial stage is the tutorial's game or none: without it the set-up fails.
        std::shared_ptr<puzzle::ITutorialPuzzle> tutorial;
        if (puzzle::ITutorialPuzzleFactory* tutorials = puzzle::PuzzleServices::TutorialPuzzles.Get())
            tutorial = tutorials->CreateModel();
        if (tutorial) tutorial->PuzzleParameter = stage;
        // A null tutorial is passed on as well: Game() then gives null, SubscribeEvent connects
        // nothing and OnStart ends in FailSetUp, so the normal game does not start in its place.
        ReplaceModel(std::move(tutorial));
    }
    // Only the normal game has a stage of its own for a scene started without one.
    if (PuzzleModel* model = Model()) model->PuzzleParameter = stage.Id == 0 ? FallbackStage() : stage;
    // The listener captures this presenter, so its handle is kept for OnDestroy to remove it;
    // otherwise a later app pause would call into a destroyed object.
    _pauseListener = engine::AppPause::AddListener([this](bool paused) { OnApplicationPause(paused); });
    // The loading stays up until PreparePuzzle or FailSetUp releases it. A new way out of the
    // set-up has to release it too.
    HoldLoading();
}

// Connects the model's events to the view and the view's input to the game. It has to run before
// the model announces OnInit, because _viewSetUp gets its value in that handler and OnStart
// depends on it. The handlers keep plain pointers to the game, the model and the view, so the
// model must not be replaced afterwards.
void PuzzlePresenter::SubscribeEvent() {
    puzzle::IPuzzleGame* game = Game();
    if (!game) return;
    PuzzleView& view = *View();
    // The view sets the tutorial's stage up in its own way: every subject named, no suggestion.
    if (puzzle::ITutorialPuzzle* tutorial = TutorialModel())
        Subscribe(tutorial->OnInit(),
                  [this, &view](puzzle::ITutorialPuzzle* shown) { _viewSetUp = view.TutorialInit(*shown); });
    else
        Subscribe(Model()->OnInit(), [this, &view](PuzzleModel* shown) { _viewSetUp = view.Init(*shown); });
    game->EventProperty().SubscribeToView(view);
    Subscribe(view.OnTouchScreenObservable(),
              [game](const PuzzleTouchData& touch) { game->TouchScreen(touch); });
    PuzzleUIView* hud = view.UI();
    // The HUD is optional: without it touches on the stage still reach the game, but the booster,
    // pause and suggestion buttons are not connected.
    if (hud) {
        Subscribe(hud->OnClickBooster(), [game](BoosterType type) { game->UseBooster(type); });
        Subscribe(hud->OnClickPause(), [game] { game->Pause(); });
    }
    // Updates begin here, so the game already gets UpdateModel while the opening plays, before
    // StartGame.
    _updating = true;
    // The tutorial's game has no suggestions and leaves the back key alone.
    PuzzleModel* model = Model();
    if (!model) return;
    if (hud)
        Subscribe(hud->OnClickSuggestion(), [model](std::int32_t index) { model->UseSuggestion(index); });
    // The handler belongs to the global canvas and captures this presenter, so OnDestroy has to
    // clear it.
    Nimbel::UI::GlobalCanvas::RegisterOnBackHandler([this] { OnBackKey(); });
}

void PuzzlePresenter::OnStart() {
    // A stage without its rows stays uninitialised; one without its templates leaves the view empty.
    const PuzzleModel* model = Model();
    // The state is checked for the normal game alone, since model is null in the tutorial; a
    // tutorial that exists is judged by _viewSetUp.
    if (!Game() || (model && model->State() == PuzzleGameState::UnInitialized) || !_viewSetUp)
        return FailSetUp();
    // PreparePuzzle waits for the opening, so OnStart returns before the game has started.
    Run(PreparePuzzle());
}

// Stops the updates, keeps OnPlayBGM silent through _setUpFailed and sends the player home, after
// a message where one can be shown.
void PuzzlePresenter::FailSetUp() {
    _setUpFailed = true;
    _updating = false;
    // Undoes the hold from OnAwake, because PreparePuzzle, which does this on the normal path,
    // does not run after a failure.
    ReleaseLoading();
    // Captures nothing from the presenter and looks the scene service up when called, so it still
    // works if the message is answered after the presenter has gone. With an empty slot it does
    // nothing.
    auto home = [] {
        if (auto* scenes = puzzle::PuzzleServices::Scenes.Get()) scenes->TransitionToHome();
    };
    // Without the global canvas there is nowhere to show the message, so the way home is taken at
    // once.
    if (!Nimbel::UI::GlobalCanvas::Instance()) {
        home();
        return;
    }
    Nimbel::UI::GlobalCanvas::ShowMessageWithKey(SetUpErrorTitleKey, SetUpErrorBodyKey,
                                                 [home](UIDialogResult) { home(); });
}

// Runs the last steps in a fixed order: the tutorial's rule, the end of the loading, the opening,
// the start. The rule is in place before the loading is released, so the player does not see the
// stage without it.
engine::Task<void> PuzzlePresenter::PreparePuzzle() {
    puzzle::IPuzzleGame* game = Game();
    // The tutorial's stage takes its rule from the scene before the opening.
    if (puzzle::ITutorialPuzzle* tutorial = TutorialModel())
        tutorial->InitRule(View()->AddPuzzleRule(tutorial->PuzzleParameter.TutorialPuzzleRule));
    ReleaseLoading();
    // The game starts only after the opening has ended, or at once without a HUD. The game pointer
    // is held across this wait, so the model has to live and stay the same until then.
    if (PuzzleUIView* hud = View()->UI()) co_await hud->ShowOpening(game->TargetCount());
    game->StartGame();
}

// Finds the music through the stage's spot and that spot's bgm_id. If the stage or the spot cannot
// be found, it returns and leaves the current music as it is.
void PuzzlePresenter::OnPlayBGM() {
    if (_puzzleBgm.empty() || _setUpFailed) return;
    puzzle::IPuzzleGame* game = Game();
    const std::shared_ptr<const SpotStageMaster> stage = game ? game->StageMaster() : nullptr;
    if (!stage) return;
    const auto& spots = Tarka::Setting::MasterData::Instance().Master().Spot;
    const auto spot = spots ? spots->ByID(stage->spot_id) : nullptr;
    if (!spot) return;
    const std::int32_t id = spot->bgm_id;
    // With three clips, ids 0 to 2 choose their own, while 3 or -1 falls back to clip 0. The sign
    // is tested first because a negative id would turn into a huge index in the cast. Clip 0
    // exists, as an empty list has already returned above.
    const auto& clip = id >= 0 && static_cast<std::size_t>(id) < _puzzleBgm.size()
                           ? _puzzleBgm[static_cast<std::size_t>(id)]
                           : _puzzleBgm[0];
    if (auto* audio = Nimbel::AudioManager::Instance()) audio->ChangeBgm(clip);
}

void PuzzlePresenter::Update() {
    // Off until SubscribeEvent has connected a game, and off again after FailSetUp, so a game
    // whose set-up failed is not updated.
    if (!_updating) return;
    if (puzzle::IPuzzleGame* game = Game()) game->UpdateModel();
}

void PuzzlePresenter::OnBackKey() {
    // Pauses only while playing: the opening, a win and a time-up ignore it.
    if (PuzzleModel* model = Model()) model->Pause();
}

void PuzzlePresenter::OnApplicationPause(bool paused) {
    // The pause window opened here stays when the app comes back; the tutorial's game keeps its state.
    if (!paused) return;
    if (PuzzleModel* model = Model()) model->Pause();
}

void PuzzlePresenter::OnDestroy() {
    // Removed first, so that no app pause can reach the presenter while the rest is taken down.
    engine::AppPause::RemoveListener(_pauseListener);
    if (puzzle::IPuzzleGame* game = Game()) game->DisposeAssetBundle();
    // Mirrors SubscribeEvent, which registers the handler for the normal game alone; clearing it
    // after a tutorial could drop a handler set by someone else. The canvas is checked because it
    // may already be gone.
    if (!ModelReplaced() && Nimbel::UI::GlobalCanvas::Instance())
        Nimbel::UI::GlobalCanvas::RegisterOnBackHandler(nullptr);
}

// Index 2 gives "bgm_puzzle_2". BuildScene both finds and registers clips by this name, so a clip
// registered beforehand under the same name is the one that plays.
std::string PuzzlePresenter::BgmName(int index) {
    return "bgm_puzzle_" + std::to_string(index);
}

// Has to run before the scene is first opened. BuildScene is only handed over here and runs when
// the scene manager loads the scene; the effect and drop icon templates are registered along with
// it, so they are there by the time the scene uses them.
void PuzzlePresenter::RegisterScene(engine::SceneManager& scenes, engine::TemplateRegistry& templates) {
    scenes.Register(SceneName, BuildScene);
    PuzzleEffect::RegisterTemplates(templates);
    DroppedItemListView::RegisterIconTemplate(templates);
}
