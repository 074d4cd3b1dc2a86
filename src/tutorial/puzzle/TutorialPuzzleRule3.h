#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "tutorial/puzzle/TutorialPuzzleRule.h"

// The third tutorial stage: four popups about the clock and the extend-time booster; until the last has
// closed the clock stands and pausing and the booster do nothing. Then the clock runs, one extend-time
// booster is in stock, and the clear shows the present tutorial.
class TutorialPuzzleRule3 final : public TutorialPuzzleRule {
public:
    // What the clock's highlight adds to the clock's own size.
    static constexpr float TimeHighlightExtraWidth = 130;
    static constexpr float TimeHighlightExtraHeight = 250;

    enum class SubState : std::int32_t { Start = 0, InitialPopup = 1, Finish = 2 };

    using TutorialPuzzleRule::TutorialPuzzleRule;

    void OnStart() override;
    bool OnTouchedItem(std::int32_t) override { return true; }
    void OnUseBooster() override {}
    std::int32_t HintCount() const override { return 0; }
    std::int32_t ExtendTimeCount() const override { return 1; }
    bool EnableBoosterExtendTime() const override { return _subState == SubState::Finish; }
    bool EnableBoosterHint() const override { return false; }
    std::int32_t HintItemIndex() const override { return 0; }
    bool EnablePause() const override { return _subState == SubState::Finish; }
    bool HasTimeLimit() const override { return _subState == SubState::Finish; }
    bool HideTime() const override { return false; }
    bool EnableHelper() const override { return false; }
    bool EnableDrop() const override { return true; }
    bool ShowPresentTutorial() const override { return true; }

    void SetNodes(const puzzle::TutorialRuleNodes& nodes) override;

    SubState GetSubState() const { return _subState; }

private:
    void ShowBoosterPopups();

    SubState _subState = SubState::Start;
    engine::Ref<engine::GameObject> _boosterButton;
    engine::Ref<engine::GameObject> _timeBase;
};
