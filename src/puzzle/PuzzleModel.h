#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/toolkit/LootBox.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "masterdata/SpotStageMaster.h"
#include "playerdata/puzzle/BoosterType.h"
#include "puzzle/FallbackStage.h"
#include "puzzle/MissTapTimer.h"
#include "puzzle/PuzzleActiveHint.h"
#include "puzzle/PuzzleAssetBundle.h"
#include "puzzle/PuzzleEventProperty.h"
#include "puzzle/PuzzleGame.h"
#include "puzzle/PuzzleGameState.h"
#include "puzzle/PuzzleResult.h"
#include "puzzle/PuzzleTargetModel.h"
#include "puzzle/PuzzleTimer.h"
#include "puzzle/PuzzleTouchData.h"
#include "store/ItemData.h"

// One game of the hidden-object puzzle: its set-up from the stage and the master data, the clock, the
// taps, the boosters and hints, the clear with its rewards, and the pause, time-up and give-up flows.
// It never touches the view; everything it changes goes out through EventProperty. Main thread only.
class PuzzleModel : public puzzle::IPuzzleGame {
public:
    // How long a suggestion runs once its delay is over, ms.
    static constexpr std::int32_t SuggestionTime = 3000;
    static constexpr std::int32_t SuggestionDelay = 1100;
    // The wait between the last find and the result.
    static constexpr float WinWaitSeconds = 1.8f;
    // A streak of continuous clears this long is worth a warning before it is given up.
    static constexpr std::int32_t ContinuousClearWarning = 5;

    PuzzleModel();
    PuzzleModel(const PuzzleModel&) = delete;
    PuzzleModel& operator=(const PuzzleModel&) = delete;
    ~PuzzleModel() override;

    // Sets the game up from PuzzleParameter and announces it on OnInit. A stage without its stage or spot
    // row is not set up: the state stays UnInitialized and nothing is announced.
    void Init() override;
    // Play starts: the stage's item cost is spent and saved; the first game in a mode first shows the
    // mode's introduction, and play goes on once it closes.
    void StartGame() override;
    // Every frame, with the frame's delta time in seconds.
    void UpdateModel(float deltaTime);
    // The frame loop's form: the engine's delta time of this frame.
    void UpdateModel() override;
    // Opens the pause window; only in play.
    void Pause() override;
    // Resolves a tap, whatever the state: the first item under it that is on show is found; otherwise it
    // is a miss, and a fast streak of misses costs time.
    void TouchScreen(const PuzzleTouchData& touchData) override;
    // Spends one booster of the type, only in play; with none owned, pauses and opens the booster shop.
    void UseBooster(BoosterType type) override;
    void UseSuggestion(std::int32_t index);
    bool IsAvailableSuggestion(std::int32_t itemId) const;
    bool EnableUseBoosterItem(BoosterType type) const;
    // Whole seconds left of the booster's running effect; 0 for none.
    std::int32_t GetRemainBoosterTime(BoosterType type) const;
    std::int32_t RemainingLanternSec() const;
    // The running continuous-clear challenge whose streak a give-up would end, or 0.
    std::int32_t CheckPuzzleContinuousClear() const;
    void DisposeAssetBundle() override { _puzzleAssetBundle.Dispose(); }

    PuzzleGameState State() const { return _state; }
    engine::Observable<PuzzleModel*> OnInit() const { return _onInit.AsObservable(); }
    PuzzleEventProperty& EventProperty() override { return _eventProperty; }
    ::PuzzleAssetBundle& PuzzleAssetBundle() override { return _puzzleAssetBundle; }
    std::shared_ptr<const SpotStageMaster> StageMaster() const override { return _stageMaster; }
    const std::vector<std::int32_t>& SubjectList() const override { return _targetModel.SubjectList(); }
    std::int32_t TargetCount() const override { return _targetModel.TargetCount(); }
    const PuzzleTargetModel& TargetModel() const { return _targetModel; }
    const PuzzleTimer& Timer() const { return _puzzleTimer; }
    const std::shared_ptr<PuzzleResult>& Result() const { return _result; }
    const std::vector<PuzzleActiveHint>& ActiveHints() const { return _activeHints; }
    std::int32_t TimeUsedCount() const { return _timeUsedCount; }
    std::int32_t LoupeUsedCount() const { return _loupeUsedCount; }
    std::int32_t LanternUsedCount() const { return _lanternUsedCount; }

private:
    void UpdateTime(float deltaTime);
    void TimeOut();
    void Win();
    void GiveUp();
    void SendEvent(bool cleared);
    void GetClearReward();
    std::vector<std::int32_t> CheckDrop();
    ItemData CheckTreasureDrop();
    void UseHint();
    void UseExtendTime();
    void UseLantern();
    void UpdateHint(std::int32_t deltaTimeMilliSec);
    void UpdateLantern(std::int32_t deltaTimeMilliSec);
    void UpdateSuggestion(std::int32_t deltaTimeMilliSec);
    void SendBoosterUpdate(BoosterType type, std::int32_t count, bool enable, std::int32_t time);
    void SendBoosterUpdate(BoosterType type);
    // A callback of a window that runs only while this model lives.
    template <class F>
    auto WhileAlive(F f);

    PuzzleGameState _state = PuzzleGameState::UnInitialized;
    std::vector<PuzzleActiveHint> _activeHints;
    std::optional<PuzzleActiveHint> _activeSuggestion;
    std::vector<std::int32_t> _availableSuggestions;
    std::int32_t _remainLanternMilliSec = 0;
    MissTapTimer _missTapTimer;
    std::optional<Nimbel::LootBox> _dropItemBox;
    std::optional<Nimbel::LootBox> _dropTreasureLootBox;
    std::optional<Nimbel::LootBox> _treasureLootBox;
    std::shared_ptr<PuzzleResult> _result;
    PuzzleTimer _puzzleTimer;
    std::int32_t _timeUsedCount = 0;
    std::int32_t _loupeUsedCount = 0;
    std::int32_t _lanternUsedCount = 0;
    PuzzleTargetModel _targetModel;
    engine::Subject<PuzzleModel*> _onInit;
    PuzzleEventProperty _eventProperty;
    ::PuzzleAssetBundle _puzzleAssetBundle;
    std::shared_ptr<const SpotStageMaster> _stageMaster;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
