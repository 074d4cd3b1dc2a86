#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/camera/PanZoomCameraController.h"
#include "app/camera/TouchData.h"
#include "app/screen/BaseView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/Task.h"
#include "engine/world/Camera.h"
#include "playerdata/puzzle/PuzzleModeType.h"
#include "puzzle/LevelLayout.h"
#include "puzzle/PuzzleActiveHint.h"
#include "puzzle/PuzzleEventView.h"
#include "puzzle/PuzzleFoundEvent.h"
#include "puzzle/PuzzleItem.h"
#include "puzzle/PuzzleTouchData.h"
#include "puzzle/StageBackground.h"
#include "puzzle/effect/PuzzleAudio.h"
#include "puzzle/effect/PuzzleEffect.h"
#include "puzzle/scene/PuzzleUIView.h"
#include "puzzle/strip/DroppedItemData.h"

class PuzzleAssetBundle;
class PuzzleModel;

namespace puzzle {
class ITutorialPuzzle;
}

// The puzzle screen: puts the stage's background and level on screen under the pan-and-zoom camera,
// fills the HUD's subject slots, turns each tap into the items under the finger, and shows every
// reaction to the game's events. It changes no game state.
class PuzzleView final : public BaseView, public puzzle::IPuzzleEventView {
public:
    static constexpr const char* ItemShader = "Shader Graphs/PuzzleItem2D";
    // At or below this many seconds the clock alerts.
    static constexpr std::int32_t AlertSeconds = 30;

    struct Parts {
        engine::Ref<engine::Camera> mainCamera;
        engine::Ref<Nimbel::PanZoomCameraController> cameraController;
        // At the world origin without rotation or scale: item hit rectangles are in world coordinates.
        engine::Ref<engine::GameObject> backgroundContainer;
        engine::Ref<PuzzleEffect> puzzleEffect;
        engine::Ref<PuzzleAudio> puzzleAudio;
        engine::Ref<PuzzleUIView> uiView;
        engine::Ref<engine::GameObject> ruleParent;
        engine::Ref<engine::GameObject> subjectContainer;
        engine::Ref<engine::GameObject> subject3;
        engine::Ref<engine::GameObject> timeContainer;
    };

    PuzzleView() = default;
    explicit PuzzleView(Parts parts) : _parts(std::move(parts)) {}

    // Set-up for a normal game, when the model announces it is initialised. False (and nothing is set
    // up) when a template of the stage is missing.
    bool Init(PuzzleModel& model);
    bool TutorialInit(puzzle::ITutorialPuzzle& model);
    // True once a set-up has put the stage on screen.
    bool IsSetUp() const { return _levelLayout.Get() != nullptr; }
    // The tutorial's rule component of the stage's rule number (1 to 3); null for any other number.
    engine::Component* AddPuzzleRule(std::int32_t ruleNumber);

    engine::Observable<PuzzleTouchData> OnTouchScreenObservable() const {
        return _onTouchScreen.AsObservable();
    }
    PuzzleUIView* UI() const override { return _parts.uiView.Get(); }
    static std::string GetItemName(std::int32_t itemId);
    Tarka::PuzzleItem* GetPuzzleItem(std::int32_t itemId) const;

    // Reactions to the game's events.
    void MissTap(std::int32_t penaltyTime) override;
    void FoundItem(const PuzzleFoundEvent& foundEvent) override;
    void UpdateTime(std::int32_t remainingSec) override;
    void StartHint(std::int32_t itemId) override;
    void StartTutorialHelper(std::int32_t itemId) override;
    void FinishHint(std::int32_t itemId) override;
    void StartSuggest(const PuzzleActiveHint& suggestion) override;
    void UpdateSuggest(float progress) override;
    void FinishSuggest(std::int32_t itemId) override;
    void ExtendTime(std::int32_t timeSec) override;
    void UseLantern(bool active) override;
    void PauseView(bool pause) override;
    void TimeUp() override;
    void ReStart() override;
    void Win() override;

    const Parts& GetParts() const { return _parts; }
    StageBackground* Background() const { return _stageBackground.Get(); }
    LevelLayout* Level() const { return _levelLayout.Get(); }
    const PuzzleTouchData& LastTouchData() const { return _lastTouchData; }
    bool TimeAlert() const { return _timeAlert; }

private:
    bool InstantiateStage(const PuzzleAssetBundle& assets);
    void InitCommon(PuzzleModeType mode, std::int32_t targetCount);
    void InitSubject(PuzzleModel& model);
    void OnTouchScreen(const TouchData& touch);
    std::shared_ptr<const engine::Sprite> ItemSprite(std::int32_t itemId) const;
    engine::Task<void> FoundItemAnimation(engine::Ref<Tarka::PuzzleItem> target, PuzzleFoundEvent foundEvent,
                                          engine::CancellationToken token);
    engine::Task<void> DroppedItemAnimation(DroppedItemData item, engine::Vector3 startPosition,
                                            std::int32_t delayCount, engine::CancellationToken token);
    engine::Task<void> HighlightPuzzleItem(engine::Ref<Tarka::PuzzleItem> item);
    engine::Task<void> ShowSuggestEffect(engine::Ref<Tarka::PuzzleItem> target, float delay);
    PuzzleEffect* Effect() const { return _parts.puzzleEffect.Get(); }
    PuzzleAudio* Audio() const { return _parts.puzzleAudio.Get(); }

    Parts _parts;
    engine::Subject<PuzzleTouchData> _onTouchScreen;
    engine::Ref<StageBackground> _stageBackground;
    engine::Ref<LevelLayout> _levelLayout;
    PuzzleTouchData _lastTouchData;
    PuzzleModeType _puzzleMode = PuzzleModeType::Word;
    bool _timeAlert = false;
};
