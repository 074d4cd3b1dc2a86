#pragma once

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "tutorial/puzzle/TutorialPuzzleRule.h"

// The second tutorial stage: one word about the subject list, then the player searches freely with the
// clock hidden and standing, every find dropping its rewards and helper glows every 90 s from the start.
class TutorialPuzzleRule2 final : public TutorialPuzzleRule {
public:
    using TutorialPuzzleRule::TutorialPuzzleRule;

    void OnStart() override;
    bool OnTouchedItem(std::int32_t) override { return true; }
    void OnUseBooster() override {}
    std::int32_t HintCount() const override { return 0; }
    std::int32_t ExtendTimeCount() const override { return 0; }
    bool EnableBoosterExtendTime() const override { return false; }
    bool EnableBoosterHint() const override { return false; }
    std::int32_t HintItemIndex() const override { return 0; }
    bool EnablePause() const override { return false; }
    bool HasTimeLimit() const override { return false; }
    bool HideTime() const override { return true; }
    bool EnableHelper() const override { return true; }
    bool EnableDrop() const override { return true; }
    bool ShowPresentTutorial() const override { return false; }

    void SetNodes(const puzzle::TutorialRuleNodes& nodes) override {
        _subjectContainer = nodes.subjectContainer;
    }

private:
    engine::Ref<engine::GameObject> _subjectContainer;
};
