#include "puzzle/PuzzleEventProperty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A view and its HUD that write down every reaction, in order.
struct Log {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
};

struct FakeHud {
    Log* log;
    void SetBooster(const BoosterInfo& info) {
        log->Add("hud.booster " + std::to_string(static_cast<int>(info.Type)) + " " +
                 std::to_string(info.Count));
    }
    void HideTime() { log->Add("hud.hideTime"); }
};

struct FakeView {
    Log* log;
    FakeHud hud{log};
    FakeHud* UI() { return &hud; }
    void FoundItem(const PuzzleFoundEvent& e) { log->Add("found " + std::to_string(e.FoundItemId)); }
    void UpdateTime(int32_t s) { log->Add("time " + std::to_string(s)); }
    void StartHint(int32_t id) { log->Add("startHint " + std::to_string(id)); }
    void StartTutorialHelper(int32_t id) { log->Add("helper " + std::to_string(id)); }
    void FinishHint(int32_t id) { log->Add("finishHint " + std::to_string(id)); }
    void StartSuggest(const PuzzleActiveHint& h) { log->Add("startSuggest " + std::to_string(h.Id())); }
    void UpdateSuggest(float p) { log->Add("suggest " + std::to_string(p).substr(0, 4)); }
    void FinishSuggest(int32_t id) { log->Add("finishSuggest " + std::to_string(id)); }
    void UseLantern(bool on) { log->Add(on ? "lantern on" : "lantern off"); }
    void PauseView(bool on) { log->Add(on ? "pause" : "resume"); }
    void MissTap(int32_t penalty) { log->Add("miss " + std::to_string(penalty)); }
    void ExtendTime(int32_t s) { log->Add("extend " + std::to_string(s)); }
    void TimeUp() { log->Add("timeUp"); }
    void ReStart() { log->Add("restart"); }
    void Win() { log->Add("win"); }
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
    events.UpdateBooster(BoosterInfo{BoosterType::Lantern, 2, true, 0});
    events.StartHint(5);
    events.StartTutorialHelper(6);
    events.FinishHint(5);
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

    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"found 4",         "time 299",     "hud.booster 3 2", "startHint 5",
                                        "helper 6",        "finishHint 5", "startSuggest 8",  "suggest 0.50",
                                        "finishSuggest 8", "lantern on",   "lantern off",     "pause",
                                        "resume",          "miss 0",       "miss 5",          "extend 30",
                                        "hud.hideTime",    "timeUp",       "restart",         "win"}));
}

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

}  // namespace
