#pragma once

#include <array>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "puzzle/LevelLayout.h"
#include "tutorial/puzzle/TutorialPuzzleRule.h"

// The first tutorial stage: it teaches a find and the hint booster, with the clock hidden. The player is
// led to the level's first target, then to the hint button, then to the second target, and is told about
// the subject list; the third target is then the only one left to find.
class TutorialPuzzleRule1 final : public TutorialPuzzleRule {
public:
    // Between a guided find and the next step.
    static constexpr double WaitCollectItemSec = 2.5;
    // After the hint, before the second target counts.
    static constexpr double WaitBoosterSec = 2;
    // After the last popup, before its guide goes.
    static constexpr double WaitLastPopupSec = 0.5;
    // The circle around the first target.
    static constexpr float ItemHighlightSize = 400;
    // The guided targets: the level's first three.
    static constexpr std::size_t GuidedItemCount = 3;

    enum class SubState : std::int32_t {
        Start = 0,
        InitialPopup = 1,
        HighlightItem = 2,
        WaitCollectItem1 = 3,
        IndicateBooster = 4,
        WaitBooster = 5,
        WaitTouchItem2 = 6,
        WaitCollectItem2 = 7,
        LastPopup = 8,
        Finish = 9,
    };

    using TutorialPuzzleRule::TutorialPuzzleRule;

    void OnStart() override;
    bool OnTouchedItem(std::int32_t itemId) override;
    void OnUseBooster() override;
    std::int32_t HintCount() const override { return 1; }
    std::int32_t ExtendTimeCount() const override { return 0; }
    bool EnableBoosterExtendTime() const override { return false; }
    bool EnableBoosterHint() const override { return _subState == SubState::IndicateBooster; }
    std::int32_t HintItemIndex() const override { return 1; }
    bool EnablePause() const override { return false; }
    bool HasTimeLimit() const override { return false; }
    bool HideTime() const override { return true; }
    bool EnableHelper() const override { return _subState == SubState::Finish; }
    bool EnableDrop() const override { return _subState == SubState::Finish; }
    bool ShowPresentTutorial() const override { return false; }

    void SetNodes(const puzzle::TutorialRuleNodes& nodes) override;

    SubState GetSubState() const { return _subState; }
    // The item id of the level's guided target 0, 1 or 2; 0 when the level has no such target.
    std::int32_t GuidedItemId(std::size_t index) const;

protected:
    void Update() override;

private:
    void HighlightItem();
    engine::GameObject* GuidedItem(std::size_t index) const;

    SubState _subState = SubState::Start;
    bool _tracing = false;
    engine::Ref<engine::GameObject> _boosterButton;
    engine::Ref<engine::GameObject> _subjectContainer;
    engine::Ref<engine::GameObject> _subject3;
    engine::Ref<LevelLayout> _levelLayout;
};
