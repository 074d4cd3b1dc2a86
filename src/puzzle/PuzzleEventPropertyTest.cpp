/*
 * Checks the event channel against fake receivers that write each reaction as a line of text into
 * a shared log. Each test binds one or two views, sends events and compares the whole log, so a
 * missing, extra or misplaced reaction fails it. The plain fakes cover delivery, the lack of
 * replay, two views at once and a view without a HUD. The scene versions add an engine component
 * to the fakes, which lets a test destroy them and see that delivery stops.
 */
#include "puzzle/PuzzleEventProperty.h"

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace {

// A view and its HUD that write down every reaction, in order.
struct Log {
    // View and HUD write into the same list, so the order between their reactions is checked too.
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
};

// Keeps only a pointer to the log, which therefore has to outlive the fake; the tests declare the
// log first.
struct FakeHud : puzzle::IPuzzleEventHud {
    explicit FakeHud(Log* log) : log(log) {}
    Log* log;
    void SetBooster(const BoosterInfo& info) override {
        // Only the type and the count are written, so the log says nothing about Enable or Time.
        log->Add("hud.booster " + std::to_string(static_cast<int>(info.Type)) + " " +
                 std::to_string(info.Count));
    }
    void HideTime() override { log->Add("hud.hideTime"); }
};

struct FakeView : puzzle::IPuzzleEventView {
    explicit FakeView(Log* log) : log(log) {}
    Log* log;
    // Initialised from log, so it must stay declared after it. It is mutable because the const
    // UI() hands out a non-const pointer.
    mutable FakeHud hud{log};
    bool withHud = true;
    FakeHud* UI() const override { return withHud ? &hud : nullptr; }
    void FoundItem(const PuzzleFoundEvent& e) override { log->Add("found " + std::to_string(e.FoundItemId)); }
    void UpdateTime(int32_t s) override { log->Add("time " + std::to_string(s)); }
    void StartHint(int32_t id) override { log->Add("startHint " + std::to_string(id)); }
    void StartTutorialHelper(int32_t id) override { log->Add("helper " + std::to_string(id)); }
    void FinishHint(int32_t id) override { log->Add("finishHint " + std::to_string(id)); }
    void StartSuggest(const PuzzleActiveHint& h) override {
        log->Add("startSuggest " + std::to_string(h.Id()));
    }
    // std::to_string gives six decimals, so 0.5 becomes "0.500000" and is cut to "0.50".
    void UpdateSuggest(float p) override { log->Add("suggest " + std::to_string(p).substr(0, 4)); }
    void FinishSuggest(int32_t id) override { log->Add("finishSuggest " + std::to_string(id)); }
    void UseLantern(bool on) override { log->Add(on ? "lantern on" : "lantern off"); }
    void PauseView(bool on) override { log->Add(on ? "pause" : "resume"); }
    void MissTap(int32_t penalty) override { log->Add("miss " + std::to_string(penalty)); }
    void ExtendTime(int32_t s) override { log->Add("extend " + std::to_string(s)); }
    void TimeUp() override { log->Add("timeUp"); }
    void ReStart() override { log->Add("restart"); }
    void Win() override { log->Add("win"); }
};

TEST(PuzzleEventPropertyTest, EveryEventReachesItsOneReactionAtOnceAndNothingIsReplayed) {
    PuzzleEventProperty events;
    Log log;
    events.UpdateTime(300);  // before the view: lost
    FakeView view{&log};
    events.SubscribeToView(view);

    PuzzleFoundEvent found;
    found.FoundItemId = 4;
    events.FoundItem(found);
    events.UpdateTime(299);
    // Logged as "hud.booster 3 2": the numeric value of Lantern, then the count.
    events.UpdateBooster(BoosterInfo{BoosterType::Lantern, 2, true, 0});
    events.StartHint(5);
    events.StartTutorialHelper(6);
    events.FinishHint(5);
    // The arguments are the id, the slot index, the duration and the delay; only the id 8 shows up
    // in the log.
    events.StartSuggest(PuzzleActiveHint(8, 1, 3000, 1100));
    events.UpdateSuggest(0.5f);
    events.FinishSuggest(8);
    events.ActivateLantern(true);
    events.ActivateLantern(false);
    events.Pause(true);
    events.Pause(false);
    events.MissTap(0);
    events.MissTap(5);
    events.ExtendTime(30);
    events.HideTime();
    events.TimeUp();
    events.Restart();
    events.Win();

    // There is no "time 300" in the expected list, which proves that the event sent before binding
    // was not kept.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"found 4",         "time 299",     "hud.booster 3 2", "startHint 5",
                                        "helper 6",        "finishHint 5", "startSuggest 8",  "suggest 0.50",
                                        "finishSuggest 8", "lantern on",   "lantern off",     "pause",
                                        "resume",          "miss 0",       "miss 5",          "extend 30",
                                        "hud.hideTime",    "timeUp",       "restart",         "win"}));
}

// A second binding does not replace the first: one miss is logged twice, once for each view.
TEST(PuzzleEventPropertyTest, TwoViewsBothReact) {
    PuzzleEventProperty events;
    Log log;
    FakeView first{&log};
    FakeView second{&log};
    events.SubscribeToView(first);
    events.SubscribeToView(second);
    events.MissTap(10);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"miss 10", "miss 10"}));
}

// A view without a HUD still gets its own events; the HUD's reach nobody.
TEST(PuzzleEventPropertyTest, AViewWithoutAHudTakesOnlyItsOwnEvents) {
    PuzzleEventProperty events;
    Log log;
    FakeView view{&log};
    // Must be set before SubscribeToView, which asks for the HUD just once.
    view.withHud = false;
    events.SubscribeToView(view);
    events.UpdateBooster(BoosterInfo{BoosterType::Hint, 1, true, 0});
    events.HideTime();
    events.UpdateTime(12);
    EXPECT_EQ(log.lines, std::vector<std::string>{"time 12"});
}

// A view and a HUD on scene objects, as the puzzle scene holds them.
struct SceneHud final : engine::Component, FakeHud {
    explicit SceneHud(Log* log) : FakeHud(log) {}
};
// The component base makes the cast to engine::Object succeed, so these bindings are tied to the
// object's life, unlike those of the plain fakes.
struct SceneView final : engine::Component, FakeView {
    SceneView(Log* log, SceneHud* sceneHud) : FakeView(log), sceneHud(sceneHud) {}
    SceneHud* sceneHud;
    // Replaces the fake's built-in HUD by the one on its own scene object, so that the two can be
    // destroyed separately.
    FakeHud* UI() const override { return sceneHud; }
};

class PuzzleEventPropertySceneTest : public engine::testing::EngineFixture {};

// Once the view's object or the HUD's is destroyed, nothing more is delivered to it.
TEST_F(PuzzleEventPropertySceneTest, TheBindingsEndWithTheViewAndTheHud) {
    PuzzleEventProperty events;
    Log log;
    engine::GameObject& hudObject = GetEngine().CreateObject("HUD");
    SceneHud& hud = hudObject.AddComponent<SceneHud>(&log);
    engine::GameObject& viewObject = GetEngine().CreateObject("View");
    viewObject.AddComponent<SceneView>(&log, &hud);
    events.SubscribeToView(*viewObject.GetComponent<SceneView>());

    GetEngine().Destroy(hudObject);
    // A frame runs so that the destruction is carried through before the next event is sent.
    RunFrames(1);
    events.HideTime();
    events.MissTap(3);
    // HideTime is dropped with its HUD, while the view still takes the miss because its bindings
    // hang on its own object.
    EXPECT_EQ(log.lines, std::vector<std::string>{"miss 3"});

    GetEngine().Destroy(viewObject);
    RunFrames(1);
    events.MissTap(4);
    events.Win();
    // The log has not grown: neither the second miss nor the win arrived.
    EXPECT_EQ(log.lines, std::vector<std::string>{"miss 3"});
}

}  // namespace
