#include "puzzle/scene/PuzzlePresenter.h"

#include <string>

#include "app/stack/GlobalCanvas.h"
#include "engine/platform/AppPause.h"
#include "engine/platform/Log.h"
#include "masterdata/MasterData.h"
#include "playerdata/app/TransitionParameter.h"
#include "puzzle/FallbackStage.h"
#include "puzzle/PuzzleServices.h"
#include "puzzle/scene/TutorialPuzzle.h"

puzzle::IPuzzleGame* PuzzlePresenter::Game() const {
    return dynamic_cast<puzzle::IPuzzleGame*>(_baseModel.get());
}

puzzle::ITutorialPuzzle* PuzzlePresenter::TutorialModel() const {
    return ModelReplaced() ? dynamic_cast<puzzle::ITutorialPuzzle*>(_baseModel.get()) : nullptr;
}

void PuzzlePresenter::OnAwake() {
    TransitionParameter& transition = TransitionParameter::Instance();
    const TransitionParameter::Stage stage = transition.StageData;
    if (transition.IsTutorialTransition) {
        std::shared_ptr<puzzle::ITutorialPuzzle> tutorial;
        if (puzzle::ITutorialPuzzleFactory* tutorials = puzzle::PuzzleServices::TutorialPuzzles)
            tutorial = tutorials->CreateModel();
        if (tutorial) {
            tutorial->PuzzleParameter = stage;
            ReplaceModel(std::move(tutorial));
        } else {
            engine::Log::Warning("PuzzlePresenter: no tutorial game is registered; the normal game plays");
        }
    }
    // Only the normal game has a stage of its own for a scene started without one.
    if (PuzzleModel* model = Model()) model->PuzzleParameter = stage.Id == 0 ? FallbackStage() : stage;
    _pauseListener = engine::AppPause::AddListener([this](bool paused) { OnApplicationPause(paused); });
    transition.IsSceneLoading = true;
}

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
    if (hud) {
        Subscribe(hud->OnClickBooster(), [game](BoosterType type) { game->UseBooster(type); });
        Subscribe(hud->OnClickPause(), [game] { game->Pause(); });
    }
    _updating = true;
    // The tutorial's game has no suggestions and leaves the back key alone.
    PuzzleModel* model = Model();
    if (!model) return;
    if (hud)
        Subscribe(hud->OnClickSuggestion(), [model](std::int32_t index) { model->UseSuggestion(index); });
    Nimbel::UI::GlobalCanvas::RegisterOnBackHandler([this] { OnBackKey(); });
}

void PuzzlePresenter::OnStart() {
    // A stage without its rows stays uninitialised; one without its templates leaves the view empty.
    const PuzzleModel* model = Model();
    if (!Game() || (model && model->State() == PuzzleGameState::UnInitialized) || !_viewSetUp)
        return FailSetUp();
    PreparePuzzle(DestroyCancellationToken()).Forget();
}

void PuzzlePresenter::FailSetUp() {
    _setUpFailed = true;
    _updating = false;
    TransitionParameter::Instance().IsSceneLoading = false;
    auto home = [] { puzzle::PuzzleServices::ScenesOrFallback().TransitionToHome(); };
    if (!Nimbel::UI::GlobalCanvas::Instance()) {
        home();
        return;
    }
    Nimbel::UI::GlobalCanvas::ShowMessageWithKey(SetUpErrorTitleKey, SetUpErrorBodyKey,
                                                 [home](UIDialogResult) { home(); });
}

engine::Task<void> PuzzlePresenter::PreparePuzzle(engine::CancellationToken token) {
    puzzle::IPuzzleGame* game = Game();
    // The tutorial's stage takes its rule from the scene before the opening.
    if (puzzle::ITutorialPuzzle* tutorial = TutorialModel())
        tutorial->InitRule(View()->AddPuzzleRule(tutorial->PuzzleParameter.TutorialPuzzleRule));
    TransitionParameter::Instance().IsSceneLoading = false;
    if (PuzzleUIView* hud = View()->UI())
        co_await hud->ShowOpening(game->TargetCount()).WithCancellation(token);
    game->StartGame();
}

void PuzzlePresenter::OnPlayBGM() {
    if (_puzzleBgm.empty() || _setUpFailed) return;
    puzzle::IPuzzleGame* game = Game();
    const std::shared_ptr<const SpotStageMaster> stage = game ? game->StageMaster() : nullptr;
    if (!stage) return;
    const auto& spots = Tarka::Setting::MasterData::Instance().Master().Spot;
    const auto spot = spots ? spots->ByID(stage->spot_id) : nullptr;
    if (!spot) return;
    const std::int32_t id = spot->bgm_id;
    const auto& clip = id >= 0 && static_cast<std::size_t>(id) < _puzzleBgm.size()
                           ? _puzzleBgm[static_cast<std::size_t>(id)]
                           : _puzzleBgm[0];
    if (auto* audio = Nimbel::AudioManager::Instance()) audio->ChangeBgm(clip);
}

void PuzzlePresenter::Update() {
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
    engine::AppPause::RemoveListener(_pauseListener);
    if (puzzle::IPuzzleGame* game = Game()) game->DisposeAssetBundle();
    if (!ModelReplaced() && Nimbel::UI::GlobalCanvas::Instance())
        Nimbel::UI::GlobalCanvas::RegisterOnBackHandler(nullptr);
}
