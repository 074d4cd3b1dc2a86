/*
 * Exercises animators mostly by running whole engine frames instead of calling Step, so the order
 * of update and animation within a frame is tested too. A probe component records what game code
 * would see in each update, and a small door controller supplies triggers, an exit transition and
 * looping states. Further tests cover the controller registry across an engine reset and the
 * definitions that the controller's constructor must refuse.
 */
#include "engine/world/Animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/world/AnimatorControllers.h"

namespace engine {
namespace {

// Runs a test's action in its object's update and records the state seen there each frame.
class Probe final : public Component {
public:
    std::function<void(int64_t frame)> onUpdate;
    std::vector<AnimatorStateInfo> seen;

protected:
    void Update() override {
        if (onUpdate) onUpdate(Engine::Instance().GetTime().FrameCount());
        // Recorded after the action but before this frame's animator step, so a change requested
        // here shows up in the next entry. The object needs an Animator beside the probe.
        seen.push_back(GetGameObject().GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0));
    }
};

// Spin stands outside that cycle: its trigger works from any state, and no other transition leads
// out of it. "Open" names both a state and a trigger, which do not clash because Play searches the
// states and SetTrigger the triggers.
std::shared_ptr<const AnimatorController> DoorController() {
    // Closed -(Open)-> Opening (0.5 s, once) -(exit)-> Open (loops 0.5 s) -(Close)-> Closed.
    return std::make_shared<AnimatorController>(
        "Door",
        std::vector<AnimatorState>{
            {"Closed", 0, false}, {"Opening", 0.5f, false}, {"Open", 0.5f, true}, {"Spin", 0.5f, true}},
        std::vector<AnimatorTransition>{{"Closed", "Opening", "Open", {}},
                                        {"Opening", "Open", "", 1.0f},
                                        {"Open", "Closed", "Close", {}},
                                        {"", "Spin", "Spin", {}}});
}

class AnimatorTest : public testing::EngineFixture {
protected:
    Animator& MakeAnimator(std::shared_ptr<const AnimatorController> controller) {
        GameObject& object = GetEngine().CreateObject("Animated");
        Animator& animator = object.AddComponent<Animator>();
        // This enters the default state at once, so tests can read it before any frame has run.
        animator.SetRuntimeAnimatorController(std::move(controller));
        return animator;
    }
    static bool In(const Animator& animator, std::string_view state) {
        return animator.GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    static float Time(const Animator& animator) {
        return animator.GetCurrentAnimatorStateInfo(0).normalizedTime;
    }
};

TEST_F(AnimatorTest, ATriggerSetDuringUpdateHasEnteredItsStateByTheNextFrame) {
    Animator& animator = MakeAnimator(AnimatorControllers::Find("UI/WindowViewAnimator"));
    Probe& probe = animator.GetGameObject().AddComponent<Probe>();
    int64_t triggerFrame = 0;
    probe.onUpdate = [&](int64_t frame) {
        // The stored frame number doubles as the mark that the trigger was set, which needs the
        // first update's frame count to be other than 0.
        if (triggerFrame == 0) {
            triggerFrame = frame;
            animator.SetTrigger("Show");
            EXPECT_TRUE(In(animator, "Idle"));  // not before the animator's step
        }
    };
    RunFrames(3);
    ASSERT_EQ(probe.seen.size(), 3u);
    EXPECT_TRUE(probe.seen[0].IsName("Idle"));
    EXPECT_TRUE(probe.seen[1].IsName("Show"));
    EXPECT_TRUE(probe.seen[1].IsName("Base Layer.Show"));
    EXPECT_EQ(probe.seen[1].fullPathHash, Animator::StringToHash("Base Layer.Show"));
    EXPECT_EQ(probe.seen[1].shortNameHash, Animator::StringToHash("Show"));
    // The first frame's step entered Show without advancing it. The second frame's step advances
    // it only after the probe has looked, so the third entry is the first to show time passing.
    EXPECT_EQ(probe.seen[1].normalizedTime, 0);
    EXPECT_GT(probe.seen[2].normalizedTime, 0);
    EXPECT_FALSE(animator.IsTriggerSet(Animator::StringToHash("Show")));  // consumed
}

TEST_F(AnimatorTest, NormalizedTimeReachesOneAtTheEndOfAOnceStateAndPassesItWhenLooping) {
    Animator& animator = MakeAnimator(DoorController());
    animator.SetTrigger("Open");
    RunFrames(1);
    ASSERT_TRUE(In(animator, "Opening"));
    // 0.5 s at 60 frames a second: 30 steps to the end.
    RunFrames(29);
    EXPECT_TRUE(In(animator, "Opening"));
    EXPECT_LT(Time(animator), 1);
    // Each step adds (1/60) / 0.5 = 1/30, and the step that entered the state added nothing.
    EXPECT_NEAR(Time(animator), 29.0 / 30, 1e-4);
    RunFrames(1);
    // The exit transition leaves the state the step it ends; a held state would read exactly 1.
    EXPECT_TRUE(In(animator, "Open"));
    EXPECT_EQ(Time(animator), 0);

    RunFrames(30);
    EXPECT_NEAR(Time(animator), 1, 1e-4);
    RunFrames(6);
    EXPECT_TRUE(In(animator, "Open"));
    // 30 + 6 steps of 1/30 make 1.2; a looping state's time is not wrapped back to 0.
    EXPECT_NEAR(Time(animator), 1.2, 1e-4);

    auto window = AnimatorControllers::Find("UI/WindowViewAnimator");
    Animator& view = MakeAnimator(window);
    view.SetTrigger("Hide");
    RunFrames(1 + 12 + 20);  // enter, then 0.2 s and more
    EXPECT_TRUE(In(view, "Hide"));
    // An exact comparison works because a once state is capped at 1, and no exit transition leaves
    // Hide.
    EXPECT_EQ(Time(view), 1);
}

TEST_F(AnimatorTest, TriggersWaitForATransitionThatUsesThem) {
    Animator& animator = MakeAnimator(DoorController());
    animator.SetTrigger(Animator::StringToHash("Close"));  // no way out of Closed takes it
    // No transition uses this name, so it is logged but never becomes a set trigger.
    animator.SetTrigger("Unknown");
    RunFrames(2);
    EXPECT_TRUE(In(animator, "Closed"));
    EXPECT_TRUE(animator.IsTriggerSet(Animator::StringToHash("Close")));
    EXPECT_FALSE(animator.IsTriggerSet(Animator::StringToHash("Unknown")));

    // The first step takes the play request and returns before looking at triggers, so Close is
    // still waiting. The second step finds it usable from Open and goes to Closed.
    animator.Play("Open");
    RunFrames(1);
    EXPECT_TRUE(In(animator, "Open"));
    RunFrames(1);
    EXPECT_TRUE(In(animator, "Closed"));

    // A trigger from any state restarts the state it leads to.
    animator.SetTrigger("Spin");
    // One step enters Spin and nine advance it, to 9/30 = 0.3.
    RunFrames(10);
    EXPECT_GT(Time(animator), 0.2f);
    animator.SetTrigger("Spin");
    RunFrames(1);
    EXPECT_TRUE(In(animator, "Spin"));
    EXPECT_EQ(Time(animator), 0);

    // Set and reset between two frames, the trigger is seen by no step, yet its log entry remains.
    animator.SetTrigger("Open");
    animator.ResetTrigger("Open");
    EXPECT_FALSE(animator.IsTriggerSet(Animator::StringToHash("Open")));
    // The log lists calls to SetTrigger, whether or not they had an effect, and only fills while
    // KeepTriggerLogs is on. Play leaves no entry.
    EXPECT_EQ(animator.TriggerLog(), (std::vector<std::string>{"Close", "Unknown", "Spin", "Spin", "Open"}));
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtTheNextStep) {
    Animator& animator = MakeAnimator(DoorController());
    // A full-path hash finds the state just as a short name does.
    animator.Play(Animator::StringToHash("Base Layer.Opening"), 0, 0.5f);
    EXPECT_TRUE(In(animator, "Closed"));
    RunFrames(1);
    EXPECT_TRUE(In(animator, "Opening"));
    // The time is exactly the requested one because the entering step does not advance the clock.
    EXPECT_EQ(Time(animator), 0.5f);
    // The name is dropped without a pending request, so the next step merely plays Opening on,
    // from 0.5 to about 0.533.
    animator.Play("NoSuchState");
    RunFrames(1);
    EXPECT_TRUE(In(animator, "Opening"));
    EXPECT_THROW(animator.Play("Open", 1), std::out_of_range);
    EXPECT_THROW(animator.GetCurrentAnimatorStateInfo(1), std::out_of_range);
}

TEST_F(AnimatorTest, SpeedAndEnabledStateDriveTheClock) {
    Animator& animator = MakeAnimator(DoorController());
    animator.Play("Spin");
    RunFrames(1);
    animator.SetSpeed(2);
    // At double speed each step adds 2/30, so 15 steps make one full cycle.
    RunFrames(15);
    EXPECT_NEAR(Time(animator), 1, 1e-4);
    animator.SetSpeed(0);
    RunFrames(5);
    EXPECT_NEAR(Time(animator), 1, 1e-4);

    animator.SetSpeed(1);
    animator.SetEnabled(false);
    // The trigger is stored even while the animator is disabled. It changes nothing later on,
    // because Open leads out of Closed only and the animator is in Spin.
    animator.SetTrigger("Open");
    RunFrames(5);
    EXPECT_NEAR(Time(animator), 1, 1e-4);
    // Now the component is enabled but its object is not; either one alone must stop the clock.
    animator.GetGameObject().SetActive(false);
    animator.SetEnabled(true);
    RunFrames(5);
    EXPECT_NEAR(Time(animator), 1, 1e-4);
    animator.GetGameObject().SetActive(true);
    // Three steps at normal speed add 3/30 = 0.1 to the time held since the pause.
    RunFrames(3);
    EXPECT_NEAR(Time(animator), 1.1, 1e-4);

    // Game time scale slows animators too.
    GetEngine().GetTime().SetTimeScale(0);
    // A time scale of 0 makes the delta 0, so these steps add nothing.
    RunFrames(3);
    EXPECT_NEAR(Time(animator), 1.1, 1e-4);
}

TEST_F(AnimatorTest, ControllerAssignment) {
    Animator& animator = GetEngine().CreateObject("Bare").AddComponent<Animator>();
    EXPECT_FALSE(animator.HasController());
    // Without a controller the trigger is not kept for one assigned later.
    animator.SetTrigger("Show");
    RunFrames(1);
    AnimatorStateInfo none = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(none.fullPathHash, 0);
    EXPECT_EQ(none.normalizedTime, 0);

    auto door = DoorController();
    animator.SetRuntimeAnimatorController(door);
    EXPECT_TRUE(animator.HasController());
    // The assignment itself enters the default state; no frame has run since.
    EXPECT_TRUE(In(animator, "Closed"));
    animator.SetTrigger("Open");
    animator.SetRuntimeAnimatorController(door);  // the same one: nothing starts over
    EXPECT_TRUE(animator.IsTriggerSet(Animator::StringToHash("Open")));
    animator.SetRuntimeAnimatorController(AnimatorControllers::Find("UI/WindowViewAnimator"));
    EXPECT_TRUE(In(animator, "Idle"));
    EXPECT_FALSE(animator.IsTriggerSet(Animator::StringToHash("Open")));
}

TEST_F(AnimatorTest, RegistryKeepsBuiltInsAcrossResets) {
    for (const char* name : {"UI/WindowViewAnimator", "UI/DefaultButton", "UI/TabButton"}) {
        EXPECT_NE(AnimatorControllers::Find(name), nullptr) << name;
    }
    auto button = AnimatorControllers::Find("UI/TabButton");
    for (const char* trigger : {"Normal", "Highlighted", "Pressed", "Selected", "Disabled", "FlipPressed"}) {
        EXPECT_TRUE(button->HasTrigger(Animator::StringToHash(trigger))) << trigger;
    }
    AnimatorControllers::Register(DoorController());
    // This takes the name of a built-in controller but has no Show state, which the check after
    // the reset depends on.
    auto replacement = std::make_shared<AnimatorController>("UI/WindowViewAnimator",
                                                            std::vector<AnimatorState>{{"Only", 1, false}},
                                                            std::vector<AnimatorTransition>{});
    AnimatorControllers::Register(replacement);
    EXPECT_NE(AnimatorControllers::Find("Door"), nullptr);
    // Compares pointers: the registry hands back the very object that was registered.
    EXPECT_EQ(AnimatorControllers::Find("UI/WindowViewAnimator"), replacement);
    EXPECT_EQ(AnimatorControllers::Find("Nothing"), nullptr);

    GetEngine().Reset();
    EXPECT_EQ(AnimatorControllers::Find("Door"), nullptr);
    auto window = AnimatorControllers::Find("UI/WindowViewAnimator");
    ASSERT_NE(window, nullptr);
    // Only the built-in controller has Show, so finding it proves that the replacement is gone and
    // not merely that the name is taken.
    EXPECT_GE(window->FindState(Animator::StringToHash("Show")), 0);
}

TEST(AnimatorControllerTest, RejectsBrokenDefinitions) {
    using States = std::vector<AnimatorState>;
    using Transitions = std::vector<AnimatorTransition>;
    // Each case breaks one rule and keeps the others, so its label says which check failed to
    // throw.
    struct Case {
        const char* what;
        States states;
        Transitions transitions;
        std::string defaultState;
    };
    const Case cases[] = {
        {"no state", {}, {}, ""},
        {"repeated state", {{"A", 1}, {"A", 2}}, {}, ""},
        {"unknown target", {{"A", 1}}, {{"", "B", "Go", {}}}, ""},
        {"unknown source", {{"A", 1}}, {{"B", "A", "Go", {}}}, ""},
        {"unknown default", {{"A", 1}}, {}, "B"},
        {"no condition", {{"A", 1}, {"B", 1}}, {{"A", "B", "", {}}}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(AnimatorController("Broken", c.states, c.transitions, c.defaultState),
                     std::invalid_argument)
            << c.what;
    }
    // An exit time alone is condition enough, and the named default B is the second state, index
    // 1.
    AnimatorController ok("Ok", {{"A", 1}, {"B", 1}}, {{"A", "B", "", 0.5f}}, "B");
    EXPECT_EQ(ok.DefaultState(), 1u);
}

}  // namespace
}  // namespace engine
