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

puzzle::ITutorialPuzzle* PuzzlePresenter::TutorialModel() const {
    return ModelReplaced() ? dynamic_cast<puzzle::ITutorialPuzzle*>(_baseModel.get()) : nullptr;
}

void PuzzlePresenter::OnAwake() {
    TransitionParameter& transition = TransitionParameter::Instance();
    const TransitionParameter::Stage stage = transition.StageData;
    bool tutorial = false;
    if (transition.IsTutorialTransition) {
        if (puzzle::ITutorialPuzzleFactory* tutorials = puzzle::PuzzleServices::TutorialPuzzles.Get()) {
            if (std::shared_ptr<puzzle::ITutorialPuzzle> model = tutorials->CreateModel()) {
                model->PuzzleParameter = stage;
                ReplaceModel(std::move(model));
                tutorial = true;
            }
        }
        if (!tutorial)
            engine::Log::Warning("PuzzlePresenter: no tutorial game is registered; the normal game plays");
    }
    if (!tutorial) {
        PuzzleModel& model = *Model();
        model.PuzzleParameter = stage.Id == 0 ? FallbackStage() : stage;
    }
    _pauseListener = engine::AppPause::AddListener([this](bool paused) { OnApplicationPause(paused); });
    transition.IsSceneLoading = true;
}

void PuzzlePresenter::SubscribeEvent() {
    PuzzleView& view = *View();
    PuzzleUIView* hud = view.UI();
    const engine::CancellationToken token = DestroyCancellationToken();
    if (puzzle::ITutorialPuzzle* tutorial = TutorialModel()) {
        tutorial->OnInit()
            .Subscribe([this, &view](puzzle::ITutorialPuzzle* m) { _viewSetUp = view.TutorialInit(*m); })
            .AddTo(token);
        tutorial->EventProperty().SubscribeToView(view);
        view.OnTouchScreenObservable()
            .Subscribe([tutorial](const PuzzleTouchData& touch) { tutorial->TouchScreen(touch); })
            .AddTo(token);
        if (hud) {
            hud->OnClickBooster()
                .Subscribe([tutorial](BoosterType type) { tutorial->UseBooster(type); })
                .AddTo(token);
            hud->OnClickPause().Subscribe([tutorial](engine::Unit) { tutorial->Pause(); }).AddTo(token);
        }
        _updating = true;
        return;
    }
    PuzzleModel* model = Model();
    model->OnInit().Subscribe([this, &view](PuzzleModel* m) { _viewSetUp = view.Init(*m); }).AddTo(token);
    model->EventProperty().SubscribeToView(view);
    view.OnTouchScreenObservable()
        .Subscribe([model](const PuzzleTouchData& touch) { model->TouchScreen(touch); })
        .AddTo(token);
    if (hud) {
        hud->OnClickBooster().Subscribe([model](BoosterType type) { model->UseBooster(type); }).AddTo(token);
        hud->OnClickPause().Subscribe([model](engine::Unit) { model->Pause(); }).AddTo(token);
        hud->OnClickSuggestion()
            .Subscribe([model](std::int32_t index) { model->UseSuggestion(index); })
            .AddTo(token);
    }
    _updating = true;
    Nimbel::UI::GlobalCanvas::RegisterOnBackHandler([this] { OnBackKey(); });
}

void PuzzlePresenter::OnStart() {
    const engine::CancellationToken token = DestroyCancellationToken();
    if (ModelReplaced()) {
        if (!_viewSetUp) return FailSetUp();
        PrepareTutorialPuzzle(token).Forget();
        return;
    }
    // A stage without its rows stays uninitialised; one without its templates leaves the view empty.
    if (Model()->State() == PuzzleGameState::UnInitialized || !_viewSetUp) return FailSetUp();
    PreparePuzzle(token).Forget();
}

void PuzzlePresenter::FailSetUp() {
    _setUpFailed = true;
    _updating = false;
    TransitionParameter::Instance().IsSceneLoading = false;
    auto home = [] {
        if (auto* scenes = puzzle::PuzzleServices::Scenes.Get()) scenes->TransitionToHome();
    };
    if (!Nimbel::UI::GlobalCanvas::Instance()) {
        home();
        return;
    }
    Nimbel::UI::GlobalCanvas::ShowMessageWithKey(SetUpErrorTitleKey, SetUpErrorBodyKey,
                                                 [home](UIDialogResult) { home(); });
}

engine::Task<void> PuzzlePresenter::PreparePuzzle(engine::CancellationToken token) {
    TransitionParameter::Instance().IsSceneLoading = false;
    PuzzleModel* model = Model();
    if (PuzzleUIView* hud = View()->UI())
        co_await hud->ShowOpening(model->TargetCount()).WithCancellation(token);
    model->StartGame();
}

engine::Task<void> PuzzlePresenter::PrepareTutorialPuzzle(engine::CancellationToken token) {
    puzzle::ITutorialPuzzle* tutorial = TutorialModel();
    engine::Component* rule = View()->AddPuzzleRule(tutorial->PuzzleParameter.TutorialPuzzleRule);
    tutorial->InitRule(rule);
    TransitionParameter::Instance().IsSceneLoading = false;
    if (PuzzleUIView* hud = View()->UI())
        co_await hud->ShowOpening(tutorial->TargetCount()).WithCancellation(token);
    tutorial->StartGame();
}

void PuzzlePresenter::OnPlayBGM() {
    if (_puzzleBgm.empty() || _setUpFailed) return;
    std::shared_ptr<const SpotStageMaster> stage;
    if (puzzle::ITutorialPuzzle* tutorial = TutorialModel())
        stage = tutorial->StageMaster();
    else if (PuzzleModel* model = Model())
        stage = model->StageMaster();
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
    if (puzzle::ITutorialPuzzle* tutorial = TutorialModel())
        tutorial->UpdateModel();
    else if (PuzzleModel* model = Model())
        model->UpdateModel();
}

void PuzzlePresenter::OnBackKey() {
    // Pauses only while playing: the opening, a win and a time-up ignore it.
    if (PuzzleModel* model = Model()) model->Pause();
}

void PuzzlePresenter::OnApplicationPause(bool paused) {
    // The pause window opened here stays when the app comes back.
    if (!paused || ModelReplaced()) return;
    if (PuzzleModel* model = Model()) model->Pause();
}

void PuzzlePresenter::OnDestroy() {
    engine::AppPause::RemoveListener(_pauseListener);
    if (puzzle::ITutorialPuzzle* tutorial = TutorialModel())
        tutorial->DisposeAssetBundle();
    else if (PuzzleModel* model = Model())
        model->PuzzleAssetBundle().Dispose();
    if (!ModelReplaced() && Nimbel::UI::GlobalCanvas::Instance())
        Nimbel::UI::GlobalCanvas::RegisterOnBackHandler(nullptr);
}
