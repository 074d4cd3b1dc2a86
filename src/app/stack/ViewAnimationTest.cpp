/*
 * Runs ViewAnimation in a live engine whose frames the tests step themselves, so each check falls
 * at a known point of an animation. The fixture puts a counting sound into the UI services and
 * builds small window trees. The tests follow the running flag, the animator's trigger log and the
 * finish callbacks to show which requests were played and which were dropped.
 */
#include "app/stack/ViewAnimation.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/UIServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/task/Task.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/world/AnimatorController.h"
#include "engine/world/AnimatorControllers.h"

namespace Nimbel::UI {
namespace {

class CountingSound : public IUISound {
public:
    void PlayHideSe() override { ++plays; }
    int plays = 0;
};

class ViewAnimationTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Clears the slots first so that the counting sound is the only service set.
        UIServices::Slots().Reset();
        UIServices::Sound.Set(_sound);
    }
    void TearDown() override {
        // The sound slot hands out a pointer to a member of this fixture, so it is emptied before
        // the fixture goes away.
        UIServices::Slots().Reset();
        EngineFixture::TearDown();
    }
    ViewAnimation& MakeView(bool withContainer = true) {
        auto tree = std::make_unique<engine::GameObject>("Window");
        if (withContainer) tree->CreateChild("Container");
        // A sibling for contrast: Awake must give the canvas group to the child named Container
        // and to no other.
        tree->CreateChild("Other");
        auto& view = tree->AddComponent<ViewAnimation>();
        // The view reference outlives the move, since only ownership changes hands. GetAnimator is
        // usable only from here on, because Awake sets the animator.
        GetEngine().Instantiate(std::move(tree));
        return view;
    }
    CountingSound _sound;
};

TEST_F(ViewAnimationTest, WakingPreparesTheContainerAndTheDefaultController) {
    ViewAnimation& view = MakeView();
    engine::Transform& root = view.GetTransform();
    EXPECT_NE(root.Find("Container")->GetGameObject().GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_EQ(root.Find("Other")->GetGameObject().GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_EQ(view.GetAnimator().RuntimeAnimatorController(),
              engine::AnimatorControllers::Find(ViewAnimation::DefaultControllerName));

    ViewAnimation& bare = MakeView(false);
    EXPECT_EQ(bare.GetTransform().Find("Container"), nullptr);
    EXPECT_TRUE(bare.GetAnimator().HasController());
}

TEST_F(ViewAnimationTest, AnAnimatorWithItsOwnControllerKeepsIt) {
    auto own = engine::AnimatorControllers::Find("UI/TabButton");
    auto tree = std::make_unique<engine::GameObject>("Map");
    // The animator and its controller are in place before the tree wakes, so Awake finds both and
    // adds neither.
    tree->AddComponent<engine::Animator>().SetRuntimeAnimatorController(own);
    auto& view = tree->AddComponent<ViewAnimation>();
    GetEngine().Instantiate(std::move(tree));
    EXPECT_EQ(view.GetAnimator().RuntimeAnimatorController(), own);
    EXPECT_EQ(view.GetGameObject().GetComponents<engine::Animator>().size(), 1u);
}

TEST_F(ViewAnimationTest, HideDuringShowIsIgnoredAndALaterHideRunsOnce) {
    ViewAnimation& view = MakeView();
    int shown = 0;
    int hidden = 0;
    view.OnPostShow = [&] { ++shown; };
    view.OnPostHide = [&] { ++hidden; };
    view.GetGameObject().SetActive(false);
    // Show activates the object before it starts its task, so the check below needs no frame.
    view.Show();
    EXPECT_TRUE(view.GetGameObject().ActiveSelf());
    // Wait spends one or two frames before it records the animator's state, so after three the
    // show is being waited for.
    RunFrames(3);
    ASSERT_TRUE(view.IsRunningAnimation());
    view.Hide();
    // The dropped hide returns before WaitHide, where the sound is played, so nothing is counted.
    EXPECT_EQ(_sound.plays, 0);
    ASSERT_TRUE(RunUntil([&] { return shown == 1; }, 60));
    EXPECT_FALSE(view.IsRunningAnimation());
    // Thirty further frames would bring out a hide that had been queued rather than dropped.
    RunFrames(30);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(view.GetAnimator().TriggerLog(), (std::vector<std::string>{"Show"}));

    view.Hide();
    // WaitHide plays the sound before its first co_await, so it is counted before a frame has run.
    EXPECT_EQ(_sound.plays, 1);
    ASSERT_TRUE(RunUntil([&] { return hidden == 1; }, 60));
    RunFrames(30);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(view.GetGameObject().ActiveSelf());
}

TEST_F(ViewAnimationTest, HideWithoutItsSoundWhenAsked) {
    ViewAnimation& view = MakeView();
    view.PlayHideSe = false;
    view.Hide();
    RunFrames(30);
    EXPECT_EQ(_sound.plays, 0);
}

TEST_F(ViewAnimationTest, WaitAnimationRefusesWhileAnotherRuns) {
    ViewAnimation& view = MakeView();
    view.Show();
    // The refusal comes before any co_await, so the task is complete at once and the trigger log
    // keeps its single entry.
    auto refused = view.WaitAnimation("Hide");
    ASSERT_TRUE(refused.IsCompleted());
    EXPECT_FALSE(refused.Result());
    EXPECT_EQ(view.GetAnimator().TriggerLog(), (std::vector<std::string>{"Show"}));
    ASSERT_TRUE(RunUntil([&] { return !view.IsRunningAnimation(); }, 60));

    auto played = view.WaitAnimation("Hide");
    ASSERT_TRUE(RunUntil([&] { return played.IsCompleted(); }, 60));
    EXPECT_TRUE(played.Result());

    // PlayAnimation only sets the trigger.
    view.PlayAnimation("Show");
    EXPECT_FALSE(view.IsRunningAnimation());
    EXPECT_EQ(view.GetAnimator().TriggerLog().back(), "Show");
}

TEST_F(ViewAnimationTest, DestroyingTheViewCancelsItsWait) {
    ViewAnimation& view = MakeView();
    int shown = 0;
    view.OnPostShow = [&] { ++shown; };
    auto wait = view.WaitShow(view.DestroyCancellationToken());
    // Two frames take the task into Wait. Destroying the object then cancels the token, and the
    // co_await ends the task before OnPostShow is reached.
    RunFrames(2);
    GetEngine().Destroy(view.GetGameObject());
    ASSERT_TRUE(RunUntil([&] { return wait.IsCompleted(); }, 10));
    EXPECT_EQ(wait.Status(), engine::TaskStatus::Canceled);
    EXPECT_EQ(shown, 0);
}

}  // namespace
}  // namespace Nimbel::UI
