#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/toolkit/LootBox.h"
#include "engine/core/Ref.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Subscription.h"
#include "puzzle/PuzzleActiveHint.h"
#include "puzzle/PuzzleGameState.h"
#include "puzzle/PuzzleResult.h"
#include "puzzle/PuzzleTargetModel.h"
#include "puzzle/PuzzleTimer.h"
#include "puzzle/scene/TutorialPuzzle.h"
#include "tutorial/puzzle/TutorialPuzzleRule.h"

// One tutorial stage in the puzzle scene: the stage the app ships (no bundles), its targets in the
// level's order in the Word mode, and its rule deciding which taps count, whether finds drop, whether the
// clock runs and shows, whether pausing and each booster work, the stage's own booster stock and when
// helper glows come. It costs nothing and saves nothing: no hearts, play count, experience, drops or
// presents reach the user save. Main thread only.
class TutorialPuzzleModel final : public puzzle::ITutorialPuzzle {
public:
    // The wait between the last find and the result.
    static constexpr float WinWaitSeconds = 1.8f;

    TutorialPuzzleModel();
    TutorialPuzzleModel(const TutorialPuzzleModel&) = delete;
    TutorialPuzzleModel& operator=(const TutorialPuzzleModel&) = delete;
    ~TutorialPuzzleModel() override;

    // Builds the game from PuzzleParameter and announces it on OnInit. A stage without its master row
    // is not built: the state stays UnInitialized and nothing is announced.
    void Init() override;
    // Takes the stage's rule; without one (a number that has none, or a first-stage rule whose level
    // lacks its three guided targets) the stage plays by the plain rule.
    void InitRule(engine::Component* rule) override;
    void StartGame() override;
    void UpdateModel() override;
    // Every frame, with the frame's delta time in seconds.
    void UpdateModel(float deltaTime);
    void TouchScreen(const PuzzleTouchData& touchData) override;
    // Only in play and while the rule allows that booster; the stage's stock may go below 0.
    void UseBooster(BoosterType type) override;
    // Opens the pause window; only in play and while the rule allows it.
    void Pause() override;
    void DisposeAssetBundle() override { _puzzleAssetBundle.Dispose(); }

    // A hint needs every hint and helper glow to have ended; every other booster is always usable.
    bool EnableUseBoosterItem(BoosterType type) const;
    // Whole seconds left of the longest running hint or glow; 0 for other boosters.
    std::int32_t GetRemainBoosterTime(BoosterType type) const;

    engine::Observable<ITutorialPuzzle*> OnInit() const override { return _onInit.AsObservable(); }
    PuzzleEventProperty& EventProperty() override { return _eventProperty; }
    ::PuzzleAssetBundle& PuzzleAssetBundle() override { return _puzzleAssetBundle; }
    std::shared_ptr<const SpotStageMaster> StageMaster() const override { return _stageMaster; }
    const std::vector<std::int32_t>& SubjectList() const override { return _targetModel.SubjectList(); }
    std::int32_t TargetCount() const override { return _targetModel.TargetCount(); }

    PuzzleGameState State() const { return _state; }
    // The rule the stage plays by; null before InitRule.
    TutorialPuzzleRule* Rule() const;
    const PuzzleTargetModel& TargetModel() const { return _targetModel; }
    const PuzzleTimer& Timer() const { return _puzzleTimer; }
    const std::shared_ptr<PuzzleResult>& Result() const { return _result; }
    const std::vector<PuzzleActiveHint>& ActiveHints() const { return _activeHints; }
    std::int32_t HintCount() const { return _hintCount; }
    std::int32_t ExtendTimeCount() const { return _extendTimeCount; }

private:
    // Whether a first-stage rule finds its three guided targets as the game's first three.
    bool GuidedTargetsFit(const TutorialPuzzleRule& rule) const;
    void UpdateTime(float deltaTime);
    void UpdateHint(std::int32_t deltaTimeMilliSec);
    void StartHelperGlows();
    void TimeOut();
    void GetClearReward();
    void Win();
    void UseHint();
    void UseExtendTime();
    void SendBoosterUpdate(BoosterType type, std::int32_t count, bool enable, std::int32_t time);
    void SendBoosterStates();
    // A callback of a window that runs only while this model lives.
    template <class F>
    auto WhileAlive(F f);

    PuzzleGameState _state = PuzzleGameState::UnInitialized;
    std::vector<PuzzleActiveHint> _activeHints;
    std::shared_ptr<PuzzleResult> _result;
    PuzzleTimer _puzzleTimer;
    std::int32_t _hintCount = 0;
    std::int32_t _extendTimeCount = 0;
    std::optional<Nimbel::LootBox> _dropItemBox;
    engine::Ref<TutorialPuzzleRule> _sceneRule;
    std::unique_ptr<TutorialPlainRule> _plainRule;
    engine::Subscription _ruleSubscription;
    PuzzleTargetModel _targetModel;
    engine::Subject<ITutorialPuzzle*> _onInit;
    PuzzleEventProperty _eventProperty;
    ::PuzzleAssetBundle _puzzleAssetBundle;
    std::shared_ptr<const SpotStageMaster> _stageMaster;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
