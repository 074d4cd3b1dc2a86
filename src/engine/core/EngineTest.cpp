/*
 * Tests the frame loop of the process-wide engine: which hooks, systems and handlers run in a
 * phase and in what order, how fixed steps and scaled time follow the clock, and what a reset
 * takes away. Small components and handlers append to a log or bump counters; a test drives whole
 * frames with RunFrames and compares the record with the expected one. Because the engine is
 * shared, state that outlives a reset, such as installed systems and persistent handlers, has to
 * be put back by the test that adds it.
 */
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

// Holds the log by reference, so the vector must outlive the component, up to and including its
// OnDestroy.
class PhaseRecorder : public Component {
public:
    explicit PhaseRecorder(std::vector<std::string>& log) : _log(log) {}

protected:
    void Start() override { _log.push_back("Start"); }
    void FixedUpdate() override { _log.push_back("FixedUpdate"); }
    void Update() override { _log.push_back("Update"); }
    void LateUpdate() override { _log.push_back("LateUpdate"); }
    void OnDestroy() override { _log.push_back("OnDestroy"); }

private:
    std::vector<std::string>& _log;
};

class Counter : public Component {
public:
    int fixedSteps = 0;
    std::vector<double> fixedTimes;
    std::vector<float> fixedDeltas;

protected:
    // Samples the time from within the step, because DeltaTime there is the fixed delta and not
    // that of the frame.
    void FixedUpdate() override {
        ++fixedSteps;
        auto& time = Engine::Instance().GetTime();
        fixedTimes.push_back(time.ScaledTime());
        fixedDeltas.push_back(time.DeltaTime());
    }
};

// Components of every shape a per-frame hook can take, each writing "<tag>.<hook>" when it runs.
class Tagged : public Component {
public:
    Tagged(std::vector<std::string>& log, std::string tag) : _log(log), _tag(std::move(tag)) {}

protected:
    // Not a hook: a class derived from this one runs in a phase only through an override of its
    // own or of a class between.
    void Say(const char* hook) { _log.push_back(_tag + "." + hook); }

private:
    std::vector<std::string>& _log;
    std::string _tag;
};

class PublicUpdate : public Tagged {
public:
    using Tagged::Tagged;
    void Update() override { Say("Update"); }
};

class PrivateLateUpdate : public Tagged {
public:
    using Tagged::Tagged;

private:
    // Private on purpose: the engine has to find and call an override whatever its access.
    void LateUpdate() override { Say("LateUpdate"); }
};

class ProtectedFixedUpdate : public Tagged {
public:
    using Tagged::Tagged;

protected:
    void FixedUpdate() override { Say("FixedUpdate"); }
};

// The override is a base's, public or not.
class InheritsUpdate final : public PublicUpdate {
public:
    using PublicUpdate::PublicUpdate;
};

class InheritsFixedUpdate final : public ProtectedFixedUpdate {
public:
    using ProtectedFixedUpdate::ProtectedFixedUpdate;
};

// Adds a second per-frame hook to a base that has one, so a single component runs in two phases.
template <class Base>
class AddsLateUpdate final : public Base {
public:
    using Base::Base;

protected:
    // Say is reached through this-> because Base is a template parameter, and an unqualified name
    // would not be looked up in it.
    void LateUpdate() override { this->Say("LateUpdate"); }
};

// Overrides no per-frame hook, so it shows up in the log at its Start and in no phase after that.
class Quiet final : public Tagged {
public:
    using Tagged::Tagged;

protected:
    void Start() override { Say("Start"); }
};

// Disables and re-enables its target in its first Update.
class Toggler final : public Tagged {
public:
    using Tagged::Tagged;
    Component* target = nullptr;

protected:
    void Update() override {
        Say("Update");
        if (target == nullptr) return;
        // Disabling takes the target out of the running lists and enabling appends it again, so it
        // loses its old place and ends up last.
        target->SetEnabled(false);
        target->SetEnabled(true);
        // Cleared so that the toggle happens once; later frames only log.
        target = nullptr;
    }
};

using EngineTest = testing::EngineFixture;

TEST_F(EngineTest, EachPhaseRunsEveryOverrideOfItInTheOrderTheComponentsStarted) {
    std::vector<std::string> log;
    auto& engine = GetEngine();
    engine.CreateObject("a").AddComponent<PublicUpdate>(log, "a");
    engine.CreateObject("b").AddComponent<PrivateLateUpdate>(log, "b");
    engine.CreateObject("c").AddComponent<ProtectedFixedUpdate>(log, "c");
    engine.CreateObject("q").AddComponent<Quiet>(log, "q");
    engine.CreateObject("d").AddComponent<InheritsUpdate>(log, "d");
    engine.CreateObject("e").AddComponent<InheritsFixedUpdate>(log, "e");
    auto& late = engine.CreateObject("f");
    // Inactive before the component is added, so f does not start in frame 1 with the others.
    late.SetActive(false);
    late.AddComponent<AddsLateUpdate<PublicUpdate>>(log, "f");
    // Frame 1 starts them and carries no fixed step (1/60 s < 0.02 s); frame 2 carries one.
    RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"q.Start", "a.Update", "d.Update", "b.LateUpdate"}));
    // Started later, f runs after the others in each of its phases.
    late.SetActive(true);
    // Frame 2 starts f in FirstFrame, after that frame's fixed step. Its log is dropped so that
    // frame 3, which also carries one step (0.05 s in total, two steps due, one already run), is
    // checked alone.
    RunFrames(1);
    log.clear();
    RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"c.FixedUpdate", "e.FixedUpdate", "a.Update", "d.Update",
                                             "f.Update", "b.LateUpdate", "f.LateUpdate"}));
}

TEST_F(EngineTest, AComponentReenabledDuringAPhaseRunsFromItsNextPassAfterTheOthers) {
    std::vector<std::string> log;
    auto& engine = GetEngine();
    // Created first, so it runs ahead of y and its toggle hits y before the Update pass gets
    // there.
    auto& toggler = engine.CreateObject("t").AddComponent<Toggler>(log, "t");
    auto& y = engine.CreateObject("y").AddComponent<AddsLateUpdate<PublicUpdate>>(log, "y");
    engine.CreateObject("z").AddComponent<AddsLateUpdate<PublicUpdate>>(log, "z");
    RunFrames(1);
    log.clear();
    toggler.target = &y;
    RunFrames(1);
    // y leaves this Update pass and comes back behind z in the passes after it.
    EXPECT_EQ(log, (std::vector<std::string>{"t.Update", "z.Update", "z.LateUpdate", "y.LateUpdate"}));
    log.clear();
    RunFrames(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"t.Update", "z.Update", "y.Update", "z.LateUpdate", "y.LateUpdate"}));
}

TEST_F(EngineTest, PhasesRunInOrder) {
    std::vector<std::string> log;
    for (size_t p = 0; p < kFramePhaseCount; ++p) {
        auto phase = static_cast<FramePhase>(p);
        // Captures phase by value, since the loop variable is gone by the time the handler runs.
        GetEngine().AddPhaseHandler(
            phase, [&log, phase] { log.push_back(std::string("handler:") + ToString(phase)); });
    }
    auto& object = GetEngine().CreateObject("Recorder");
    object.AddComponent<PhaseRecorder>(log);
    GetEngine().GetScenes().Register("Next", [](Scene&) {});
    // Frame 1 carries no fixed step (1/60 s < 0.02 s); frame 2 carries one.
    RunFrames(1);
    log.clear();
    // Both the destroy and the scene load below are only queued here: the object still gets its
    // FixedUpdate, Update and LateUpdate in the next frame, and OnDestroy comes before the load.
    GetEngine().Destroy(object);
    ASSERT_TRUE(GetEngine().GetScenes().LoadScene("Next"));
    RunFrames(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{
                  "FixedUpdate", "handler:FixedUpdate", "handler:FirstFrame", "handler:Input", "Update",
                  "handler:Update", "handler:Tasks", "LateUpdate", "handler:LateUpdate", "handler:Animation",
                  "handler:EndOfFrame", "OnDestroy", "handler:Destroy", "handler:SceneLoad"}));
    EXPECT_EQ(GetEngine().GetScenes().ActiveSceneName(), "Next");
    EXPECT_EQ(GetEngine().GetTime().FrameCount(), 2);
}

TEST_F(EngineTest, SystemsRunInTheirWrittenOrderWhateverOrderTheyWereInstalledIn) {
    std::vector<std::string> log;
    GetEngine().AddPhaseHandler(FramePhase::Tasks, [&] { log.push_back("handler:Tasks"); });
    GetEngine().AddPhaseHandler(FramePhase::Animation, [&] { log.push_back("handler:Animation"); });
    // Installed last to first; the real steps come back afterwards.
    std::vector<std::pair<FrameSystem, std::function<void()>>> real;
    // Tests s before decrementing it, so the unsigned index runs from the last system down to 0
    // without wrapping.
    for (size_t s = kFrameSystemCount; s-- > 0;) {
        auto system = static_cast<FrameSystem>(s);
        // The replaced step is kept because Reset does not undo an install, and the recording step
        // refers to this test's local log.
        real.emplace_back(system, GetEngine().InstallSystem(
                                      system, [&log, s] { log.push_back("system:" + std::to_string(s)); }));
    }
    RunFrames(1);
    // A system that had no step yet keeps one that does nothing.
    for (auto& [system, step] : real)
        GetEngine().InstallSystem(
            system, step ? std::move(step) : [] {});
    std::vector<std::string> expected;
    for (size_t s = 0; s < kFrameSystemCount; ++s) {
        const FramePhase phase = PhaseOf(static_cast<FrameSystem>(s));
        expected.push_back("system:" + std::to_string(s));
        // True when the next system belongs to another phase, which is where the handlers of the
        // phase come in. HttpRequests is system 5 and Tweens, number 6, is in Animation, so
        // handler:Tasks follows system:5. The end check comes first, so PhaseOf never gets an
        // index past the last system.
        const bool lastOfPhase =
            s + 1 == kFrameSystemCount || PhaseOf(static_cast<FrameSystem>(s + 1)) != phase;
        if (lastOfPhase && phase == FramePhase::Tasks) expected.push_back("handler:Tasks");
        if (lastOfPhase && phase == FramePhase::Animation) expected.push_back("handler:Animation");
    }
    EXPECT_EQ(log, expected);
}

TEST_F(EngineTest, HandlersAddedOrRemovedWhileRunningTakeEffectSafely) {
    std::vector<std::string> log;
    // Declared ahead of the handler that captures it by reference; the id is assigned before any
    // frame can run the handler.
    Engine::PhaseHandlerId self = 0;
    self = GetEngine().AddPhaseHandler(FramePhase::Update, [&] {
        log.push_back("once");
        // Removes the handler that is running, which must still be able to finish its remaining
        // lines.
        GetEngine().RemovePhaseHandler(self);
        GetEngine().AddPhaseHandler(FramePhase::Update, [&] { log.push_back("added"); });
    });
    RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"once"}));
    RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"once", "added"}));
}

TEST_F(EngineTest, FixedStepsCatchUpAtTheirRate) {
    struct Case {
        const char* name;
        double frameDelta;
        float fixedDelta;
        int frames;
        // Includes the 1/60 s left over from the starting frame: 60 frames then reach 61/60 s,
        // which holds 50 steps of 0.02 s. The leftover also keeps the totals off an exact multiple
        // of the step, where rounding could tip the count.
        int expectedSteps;
    };
    const Case cases[] = {
        {"frames faster than steps", 1.0 / 60.0, 0.02f, 60, 50},
        {"one step a frame", 0.02, 0.02f, 10, 10},
        {"several steps a frame", 0.1, 0.02f, 3, 15},
        // A 1 s hitch adds at most the maximum delta of scaled time: 1/60 s + 1/3 s holds 17 steps, not 50.
        {"catch-up is capped", 1.0, 0.02f, 1, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's counter and puts the real clock back, so the manual clock
        // has to be set after it.
        GetEngine().Reset();
        auto clock = std::make_shared<ManualClock>(1.0 / 60.0);
        GetEngine().GetTime().SetClock(clock);
        GetEngine().GetTime().SetFixedDeltaTime(c.fixedDelta);
        auto& counter = GetEngine().CreateObject("Counter").AddComponent<Counter>();
        // The first frame starts the component, before any step is due; count from the second.
        RunFrames(1);
        clock->SetFrameDelta(c.frameDelta);
        counter.fixedSteps = 0;
        // FixedTime is compared as a difference, so only the steps of the counted frames matter.
        double startFixed = GetEngine().GetTime().FixedTime();
        RunFrames(c.frames);
        EXPECT_EQ(counter.fixedSteps, c.expectedSteps);
        EXPECT_NEAR(GetEngine().GetTime().FixedTime() - startFixed, c.expectedSteps * c.fixedDelta, 1e-6);
        // Stops the test here if no step ran, since back() on an empty vector is undefined.
        ASSERT_FALSE(counter.fixedDeltas.empty());
        EXPECT_FLOAT_EQ(counter.fixedDeltas.back(), c.fixedDelta)
            << "delta inside a fixed step is the fixed delta";
        // A step must not run ahead of the scaled time that made it due; the slack covers
        // rounding.
        EXPECT_LE(counter.fixedTimes.back(), GetEngine().GetTime().ScaledTime() + 1e-9);
    }
}

TEST_F(EngineTest, TimeScaleZeroStopsScaledTimeOnly) {
    auto& time = GetEngine().GetTime();
    auto& counter = GetEngine().CreateObject("Counter").AddComponent<Counter>();
    RunFrames(60);
    EXPECT_NEAR(time.ScaledTime(), 1.0, 1e-9);
    EXPECT_NEAR(time.UnscaledTime(), 1.0, 1e-9);

    time.SetTimeScale(0);
    // Thirty frames at scale 0 must leave this count as it is, while unscaled time goes from 1.0
    // to 1.5 s.
    int steps = counter.fixedSteps;
    RunFrames(30);
    EXPECT_NEAR(time.ScaledTime(), 1.0, 1e-9);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0);
    EXPECT_EQ(counter.fixedSteps, steps);
    EXPECT_NEAR(time.UnscaledTime(), 1.5, 1e-9);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 1.0f / 60.0f);
    EXPECT_NEAR(time.RealtimeSinceStartup(), 1.5, 1e-9);

    time.SetTimeScale(2);
    RunFrames(30);
    // Thirty frames are 0.5 s of real time, doubled by the scale to 1.0 s on top of the 1.0 s
    // where scaled time stood still.
    EXPECT_NEAR(time.ScaledTime(), 2.0, 1e-9);
    EXPECT_THROW(time.SetTimeScale(-1), std::invalid_argument);
}

TEST_F(EngineTest, DeviceClockInTicksSinceYearOne) {
    EXPECT_EQ(ToTicks(SystemTime{}), 621355968000000000);
    EXPECT_EQ(kUnixEpochTicks, 621355968000000000);
    // 2024-01-01 00:00:00 UTC, the harness's default device time, plus 1.5 s.
    Clock().Advance(1.5);
    EXPECT_EQ(GetEngine().GetTime().UtcNowTicks(),
              621355968000000000 + 1704067200LL * 10'000'000 + 15'000'000);
    // Before 1970 the ticks still count from year one.
    EXPECT_EQ(ToTicks(SystemTime(std::chrono::seconds(-1))), 621355968000000000 - 10'000'000);
    // Round trips at the epoch, at a value whose last digits need single-tick precision, and at
    // one before 1970.
    for (int64_t ticks : {kUnixEpochTicks, int64_t{638396640001234567}, int64_t{600000000000000000}}) {
        EXPECT_EQ(ToTicks(FromTicks(ticks)), ticks);
    }
    // Year one is far outside what the device clock can hold.
    EXPECT_THROW(FromTicks(0), std::out_of_range);

    Clock().SetUtcNow(SystemTime(std::chrono::seconds(100)));
    // Sixty frames of 1/60 s add one second, taking the clock from 100 to 101.
    RunFrames(60);
    EXPECT_EQ(GetEngine().GetTime().UtcNow(), SystemTime(std::chrono::seconds(101)))
        << "the device clock moves with the frames";
}

TEST_F(EngineTest, ResetClearsWhatTestsAddedAndKeepsModuleHooks) {
    std::vector<std::string> log;
    int persistentRuns = 0;
    int testRuns = 0;
    int resets = 0;
    auto persistent = GetEngine().AddPhaseHandler(
        FramePhase::Tasks, [&] { ++persistentRuns; }, HandlerScope::Persistent);
    GetEngine().AddPhaseHandler(FramePhase::Tasks, [&] { ++testRuns; });
    auto resetHook = GetEngine().AddResetHook([&] { ++resets; });
    GetEngine().GetTemplates().Register("T", [] { return std::make_unique<GameObject>("T"); });
    GetEngine().GetScenes().Register("S", [](Scene&) {});
    auto& kept = GetEngine().CreateObject("Kept");
    kept.AddComponent<PhaseRecorder>(log);
    GetEngine().DontDestroyOnLoad(kept);
    // The reset frees the object and leaves the kept reference dangling, so the checks after it go
    // through this Ref and the token.
    Ref<GameObject> keptRef = kept;
    CancellationToken token = kept.DestroyCancellationToken();
    GetEngine().GetTime().SetTimeScale(0.5f);
    RunFrames(2);

    GetEngine().Reset();
    EXPECT_FALSE(keptRef);
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_EQ(log.back(), "OnDestroy");
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(GetEngine().GetTemplates().Contains("T"));
    EXPECT_FALSE(GetEngine().GetScenes().Contains("S"));
    EXPECT_EQ(GetEngine().GetTime().FrameCount(), 0);
    EXPECT_EQ(GetEngine().GetTime().TimeScale(), 1.0f);

    // Reset went back to the real clock; a manual one makes the next frame deterministic again.
    GetEngine().GetTime().SetClock(std::make_shared<ManualClock>());
    RunFrames(1);
    // Two frames before the reset and one after it; the handler without the persistent scope stays
    // at two.
    EXPECT_EQ(persistentRuns, 3);
    EXPECT_EQ(testRuns, 2);

    // Module hooks outlive tests; this one must not.
    GetEngine().RemovePhaseHandler(persistent);
    GetEngine().RemoveResetHook(resetHook);
    GetEngine().Reset();
    EXPECT_EQ(resets, 1) << "removed before this reset";
}

TEST_F(EngineTest, FrameAndResetRefuseToRunInsideAFrame) {
    ExpectExceptions();
    GetEngine().AddPhaseHandler(FramePhase::Update, [&] { GetEngine().Frame(); });
    GetEngine().AddPhaseHandler(FramePhase::Update, [&] { GetEngine().Reset(); });
    RunFrames(1);
    // One report for each refused call: the exception from the first handler does not keep the
    // second from running.
    EXPECT_EQ(ReportedExceptions().size(), 2u);
    // The refused nested calls must not leave the flag set once the outer frame has ended.
    EXPECT_FALSE(GetEngine().InFrame());
}

}  // namespace
}  // namespace engine
