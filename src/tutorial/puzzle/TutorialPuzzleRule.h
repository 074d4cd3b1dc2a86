#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/guide/UIGuide.h"
#include "app/screen/ScreenComponent.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "puzzle/scene/TutorialPuzzle.h"

class TutorialPuzzlePopup;

// The script of one tutorial stage: what the stage allows (which taps count, the clock, pausing, each
// booster and its stock, drops, helper glows, the present tutorial) and the popups and guides it shows on
// the way. Only the tutorial's game asks it, on every tap, booster use, pause request and frame; it says
// when its answers change through OnUpdateStage.
class TutorialPuzzleRule : public ScreenComponent {
public:
    // Seconds of helper time after which every target on show glows, and how long that glow lasts.
    static constexpr std::int32_t HelpSec = 90;

    // The two guides of the rule template: a frame-shaped and a circle-shaped highlight with its arrow.
    struct Guides {
        engine::Ref<UIGuide> uiGuide;
        engine::Ref<UIGuide> uiGuideCircle;
    };

    TutorialPuzzleRule() = default;
    explicit TutorialPuzzleRule(Guides guides) : _guides(std::move(guides)) {}

    // Play has started.
    virtual void OnStart() = 0;
    // Whether a tap on this target on show counts as a find.
    virtual bool OnTouchedItem(std::int32_t itemId) = 0;
    // The game has just used a booster.
    virtual void OnUseBooster() = 0;
    // The stage's own booster stock.
    virtual std::int32_t HintCount() const = 0;
    virtual std::int32_t ExtendTimeCount() const = 0;
    virtual bool EnableBoosterExtendTime() const = 0;
    virtual bool EnableBoosterHint() const = 0;
    // The subject slot whose item a hint points at.
    virtual std::int32_t HintItemIndex() const = 0;
    virtual bool EnablePause() const = 0;
    // The clock runs.
    virtual bool HasTimeLimit() const = 0;
    // The clock is hidden for the whole stage.
    virtual bool HideTime() const = 0;
    // The helper time grows.
    virtual bool EnableHelper() const = 0;
    // Finds drop rewards.
    virtual bool EnableDrop() const = 0;
    virtual bool ShowPresentTutorial() const = 0;

    // The scene's nodes the rule points at; each rule keeps those it uses.
    virtual void SetNodes(const puzzle::TutorialRuleNodes&) {}

    engine::Observable<engine::Unit> OnUpdateStage() const { return _onUpdateState.AsObservable(); }

    // Pushes the tutorial popup with the text of textKey on the global stack; the caller chains what
    // follows its closing.
    TutorialPuzzlePopup& AddPopup(const std::string& textKey, bool next);
    // Adds the frame's seconds to the helper time while helper glows are on.
    void UpdateTime(float deltaTime);
    bool NeedHelp() const { return _helpTimer >= static_cast<float>(HelpSec); }
    void ResetHelpTimer() { _helpTimer = 0; }
    float HelpTimer() const { return _helpTimer; }

    const Guides& GetGuides() const { return _guides; }

protected:
    void NotifyUpdateState() { _onUpdateState.OnNext(); }
    // Runs the action after that many seconds of real time (the time scale does not touch the script's
    // waits), unless the rule is gone by then.
    void After(double seconds, std::function<void()> action);
    // Runs the action once the popup has closed, unless the rule is gone by then.
    void OnClosed(TutorialPuzzlePopup& popup, std::function<void()> action);
    // A callback that runs only while this rule lives.
    std::function<void()> WhileAlive(std::function<void()> action);

    UIGuide* Guide() const { return _guides.uiGuide.Get(); }
    UIGuide* GuideCircle() const { return _guides.uiGuideCircle.Get(); }

private:
    Guides _guides;
    float _helpTimer = 0;
    engine::Subject<engine::Unit> _onUpdateState;
};

// What a stage without a rule of its own plays by: every tap counts, drops are on, the clock runs and
// shows, pausing works, and there are no popups, guides, helper glows or boosters.
class TutorialPlainRule final : public TutorialPuzzleRule {
public:
    void OnStart() override {}
    bool OnTouchedItem(std::int32_t) override { return true; }
    void OnUseBooster() override {}
    std::int32_t HintCount() const override { return 0; }
    std::int32_t ExtendTimeCount() const override { return 0; }
    bool EnableBoosterExtendTime() const override { return false; }
    bool EnableBoosterHint() const override { return false; }
    std::int32_t HintItemIndex() const override { return 0; }
    bool EnablePause() const override { return true; }
    bool HasTimeLimit() const override { return true; }
    bool HideTime() const override { return false; }
    bool EnableHelper() const override { return false; }
    bool EnableDrop() const override { return true; }
    bool ShowPresentTutorial() const override { return false; }
};
