/*
 * Drives scene changes frame by frame and checks the overlay's alpha, the time taken, the carried
 * parameters, the back key and the recovery from failures. LoadingScene plays the title, home and
 * friend scenes: it notes the parameters when it wakes and can hold the loading flag for a set
 * time. RunChange samples the overlay after each frame, and the timing tests read the phases of
 * the change from those samples: 0.6 s of fade-in, at least 0.5 s of loading and 0.4 s of
 * fade-out.
 */
#include "playerdata/app/SceneTransitionManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/dialogs/CommonPopup.h"
#include "app/screen/BaseModel.h"
#include "app/screen/BaseView.h"
#include "app/screen/SceneLoadingHold.h"
#include "app/screen/ScenePresenter.h"
#include "app/testing/FakePlayerState.h"
#include "app/testing/GlobalCanvasFixture.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/task/Awaitables.h"
#include "engine/world/Camera.h"
#include "net/ClientHooks.h"
#include "playerdata/app/LoadingView.h"
#include "playerdata/app/SceneFlow.h"
#include "playerdata/app/TransitionParameter.h"

namespace {

using Nimbel::UI::GlobalCanvas;

// A scene object that holds the loading flag from its wake for a while, as the home scene does while it
// loads, and notes what the change carried when it woke.
class LoadingScene : public engine::Component {
public:
    // Static because the scene's builder creates the component in the middle of a change, out of
    // the test's reach: the test sets the hold time before the change and reads what was seen
    // after it.
    static inline float holdSeconds = 0;
    static inline std::shared_ptr<FriendData> friendSeen;
    static inline TransitionParameter::Stage stageSeen;

protected:
    void Awake() override {
        auto& parameter = TransitionParameter::Instance();
        // Noted at wake, because the parameters are cleared when the change ends.
        friendSeen = parameter.FriendData ? parameter.FriendData->FriendData : nullptr;
        stageSeen = parameter.StageData;
        // Without a hold the change waits just for the load and its half second.
        if (holdSeconds <= 0) return;
        _hold = SceneLoadingHold::Take();
        // Tied to the object's destruction, so the delayed release does not run on a component
        // that is gone.
        engine::Run(Release(holdSeconds), DestroyCancellationToken());
    }

private:
    engine::Task<void> Release(float seconds) {
        co_await engine::Delay(seconds);
        _hold.Release();
    }

    SceneLoadingHold _hold;
};

// A scene that holds the overlay from its wake, as the home and puzzle scenes do, and whose start fails
// before its load could release it.
class FailingStartModel : public BaseModel {
public:
    void Init() override {}
};
class FailingStartView : public BaseView {};
class FailingStartPresenter final : public ScenePresenter<FailingStartModel, FailingStartView> {
protected:
    void OnAwake() override { HoldLoading(); }
    void SubscribeEvent() override {}
    void OnStart() override { throw std::runtime_error("the stage would not build"); }
    bool LoadExtraIcon() const override { return false; }
};

class SceneTransitionManagerTest : public Nimbel::UI::testing::GlobalCanvasFixture {
protected:
    void SetUp() override {
        GlobalCanvasFixture::SetUp();
        Nimbel::UI::UIServices::PlayerState.Set(_player);
        SceneTransitionManager::Instance().Reset();
        TransitionParameter::Instance().Reset();
        LoadingScene::holdSeconds = 0;
        LoadingScene::friendSeen = nullptr;
        auto& engine = GetEngine();
        LoadingView::RegisterTemplate(engine.GetTemplates());
        // The puzzle scene must stay out of this list: one test needs a name that cannot load, and
        // another registers a puzzle builder of its own.
        for (const char* name : {"Title", "Home", "Friend"}) {
            engine.GetScenes().Register(name, [name](engine::Scene&) {
                engine::Engine::Instance().CreateObject(name).AddComponent<LoadingScene>();
            });
        }
    }
    void TearDown() override {
        TransitionParameter::Instance().Reset();
        // A test that fills the client hooks leaves them pointing at the scene change, so they are
        // emptied for the next one.
        Tarka::Network::ClientHooks::Slots().Reset();
        GlobalCanvasFixture::TearDown();
    }
    static SceneTransitionManager& Manager() { return SceneTransitionManager::Instance(); }
    double Now() { return GetEngine().GetTime().ScaledTime(); }
    LoadingView* Overlay() {
        engine::Transform& overlays = Find("GlobalCanvas/Overlay")->GetTransform();
        for (size_t i = 0; i < overlays.ChildCount(); ++i) {
            auto* view = overlays.GetChild(i).GetGameObject().GetComponent<LoadingView>();
            // A destroyed object can remain a child until the engine removes it, so a view whose
            // destruction was requested no longer counts as an overlay.
            if (view && !view->GetGameObject().IsDestroyRequested()) return view;
        }
        return nullptr;
    }

    // The overlay's alpha at each frame of a change, with the time since the change began.
    struct Sample {
        double time;
        float alpha;
    };
    // Returns when the change ends or the frames run out; 600 frames are 10 s, enough for the
    // longest change here, which takes about 6 s.
    std::vector<Sample> RunChange(SceneType type, int maxFrames = 600) {
        const double start = Now();
        Manager().TransitionToScene(type);
        std::vector<Sample> samples;
        for (int i = 0; i < maxFrames && Manager().IsTransitioning(); ++i) {
            RunFrames(1);
            // The frame that ends the change finds no overlay and adds no sample, so the last
            // sample belongs to the fade-out.
            if (LoadingView* view = Overlay()) samples.push_back({Now() - start, view->Fade()});
        }
        _elapsed = Now() - start;
        return samples;
    }

    Nimbel::UI::testing::FakePlayerState _player;
    double _elapsed = 0;
};

constexpr double kFrame = 1.0 / 60;

TEST(SceneNameTest, EveryOtherValueIsTheTitle) {
    struct Case {
        int32_t value;
        const char* name;
    };
    const Case cases[] = {{0, "Title"},  {1, "Home"},  {2, "Puzzle"},
                          {3, "Friend"}, {7, "Title"}, {-1, "Title"}};
    // The values 7 and -1 match no scene type and fall through to the default branch, which shares
    // the title's name.
    for (const Case& c : cases) {
        EXPECT_EQ(SceneTransitionManager::GetSceneName(static_cast<SceneType>(c.value)), c.name) << c.value;
    }
}

TEST(TransitionParameterTest, ClearForgetsTheCarriedValuesButNotTheLoadingHold) {
    TransitionParameter parameter;
    parameter.StageData.Id = 40101;
    parameter.StageData.ModeType = PuzzleModeType::Shadow;
    parameter.FriendData = std::make_shared<TransitionParameter::Friend>(std::make_shared<FriendData>());
    parameter.IsTutorialTransition = true;
    const SceneLoadingHold hold = SceneLoadingHold::Take();
    parameter.Clear();
    EXPECT_EQ(parameter.StageData, TransitionParameter::Stage{});
    EXPECT_EQ(parameter.FriendData, nullptr);
    EXPECT_FALSE(parameter.IsTutorialTransition);
    // The hold is kept apart from the parameters, so clearing them must not end a load that is
    // still running.
    EXPECT_TRUE(SceneLoadingHold::AnyHeld());
}

TEST(TransitionParameterTest, AChangeForgetsOnlyWhatItTookAndStillStands) {
    TransitionParameter parameter;
    parameter.StageData.Id = 40101;
    parameter.FriendData = std::make_shared<TransitionParameter::Friend>(std::make_shared<FriendData>());
    parameter.IsTutorialTransition = true;
    // Take copies the values and leaves them standing, since the new scene still has to read them
    // when it wakes.
    const TransitionParameter::Carried carried = parameter.Take();
    // A visit asked for while the change ran, waiting for its own change (a download window, say).
    auto visit = std::make_shared<TransitionParameter::Friend>(std::make_shared<FriendData>());
    // Both visits are built from default data, so what tells them apart is the object and not its
    // content.
    parameter.FriendData = visit;
    parameter.Clear(carried);
    EXPECT_EQ(parameter.StageData, TransitionParameter::Stage{});
    EXPECT_FALSE(parameter.IsTutorialTransition);
    EXPECT_EQ(parameter.FriendData, visit);
}

TEST_F(SceneTransitionManagerTest, ATitleChangeFadesInLoadsWaitsHalfASecondAndFadesOut) {
    const std::vector<Sample> samples = RunChange(SceneType::Title);
    EXPECT_EQ(GetEngine().GetScenes().ActiveSceneName(), "Title");
    EXPECT_FALSE(Manager().IsTransitioning());
    EXPECT_EQ(Overlay(), nullptr);
    // 0.6 + 0.5 + 0.4 s, give or take the frames each step takes to resume.
    EXPECT_GE(_elapsed, 1.5 - 1e-6);
    // The upper bound is 1.5 + 4/60, about 1.567 s.
    EXPECT_LE(_elapsed, 1.5 + 4 * kFrame);
    ASSERT_FALSE(samples.empty());
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.time);
        // Before about 0.567 s the fade-in cannot be complete, and from about 0.633 s to 1.1 s the
        // overlay must be opaque. The frames around 0.6 s are left unchecked, as either value is
        // right there.
        if (s.time < 0.6 - 2 * kFrame) {
            EXPECT_LT(s.alpha, 1.0f);
        }
        if (s.time > 0.6 + 2 * kFrame && s.time < 1.1) {
            EXPECT_FLOAT_EQ(s.alpha, 1.0f);
        }
    }
    // The 0.4 s of fade-out are 24 frames, so a linear fade would lose about 0.042 a frame; 0.1
    // leaves room for two frames.
    EXPECT_LT(samples.back().alpha, 0.1f);
}

TEST_F(SceneTransitionManagerTest, AHomeThatLoadsForFiveSecondsKeepsTheOverlayOpaqueThenFades) {
    LoadingScene::holdSeconds = 5;
    const std::vector<Sample> samples = RunChange(SceneType::Home);
    double opaqueUntil = 0;
    for (const Sample& s : samples) {
        // Later samples overwrite earlier ones, which leaves the time of the last fully opaque
        // frame.
        if (s.alpha == 1.0f) opaqueUntil = s.time;
    }
    // Opaque from the end of the fade-in until the home has loaded, about 0.6 + 5 s in.
    EXPECT_NEAR(opaqueUntil, 0.6 + 5, 3 * kFrame);
    // What remains after the last opaque frame is the fade-out alone: the half-second wait lies
    // inside the 5 s hold and adds nothing.
    EXPECT_NEAR(_elapsed - opaqueUntil, 0.4, 3 * kFrame);
    for (const Sample& s : samples) {
        if (s.time > 0.6 + 2 * kFrame && s.time < 5.6 - 2 * kFrame) {
            EXPECT_FLOAT_EQ(s.alpha, 1.0f) << s.time;
        }
    }
}

TEST_F(SceneTransitionManagerTest, TheHalfSecondRunsFromTheStartOfTheLoad) {
    // A home that loads for 0.3 s releases the flag inside the half second: the change is no longer.
    LoadingScene::holdSeconds = 0.3f;
    RunChange(SceneType::Home);
    // The two waits overlap: 0.6 + 0.5 + 0.4 gives 1.5 s, whereas adding the 0.3 s hold on top
    // would give 1.8 s.
    EXPECT_LE(_elapsed, 1.5 + 4 * kFrame);
}

TEST_F(SceneTransitionManagerTest, AChangeClearsTheStackWithoutPopActionsAndCarriesItsValuesOnce) {
    int answers = 0;
    // Puts a popup on the stack for the change to clear; its callback must not run, as clearing is
    // not an answer.
    GlobalCanvas::ShowPopup("t", "b", [&](UIDialogResult) { ++answers; });
    auto data = std::make_shared<FriendData>();
    data->UserId = 77;
    TransitionParameter::Instance().StageData.Id = 40101;
    _player.tutorialFinished = false;
    Manager().TransitionToFriend(data);
    // True as soon as the call returns, because the stack is cleared before the change first waits
    // for a frame.
    EXPECT_TRUE(Stack().Empty());
    EXPECT_TRUE(TransitionParameter::Instance().IsTutorialTransition);
    ASSERT_TRUE(RunUntil([] { return !SceneTransitionManager::Instance().IsTransitioning(); }, 600));
    // Further frames give a late popup answer the time to show up before the count is checked.
    RunFrames(60);
    EXPECT_EQ(GetEngine().GetScenes().ActiveSceneName(), "Friend");
    EXPECT_EQ(LoadingScene::friendSeen, data);
    EXPECT_EQ(LoadingScene::stageSeen.Id, 40101);
    EXPECT_EQ(answers, 0);
    const TransitionParameter& parameter = TransitionParameter::Instance();
    EXPECT_EQ(parameter.StageData.Id, 0);
    EXPECT_EQ(parameter.FriendData, nullptr);
    EXPECT_FALSE(parameter.IsTutorialTransition);
}

TEST_F(SceneTransitionManagerTest, AChangeAskedForInTheLastSecondOfAnotherKeepsWhatItCarries) {
    auto first = std::make_shared<FriendData>();
    first->UserId = 1;
    auto second = std::make_shared<FriendData>();
    second->UserId = 2;
    Manager().TransitionToFriend(first);
    // Into the first change's fade-out: its scene has started and its end is a few frames away.
    RunFrames(80);
    // 80 frames are about 1.33 s: past the 1.1 s of fade-in and load wait, and short of the end at
    // 1.5 s.
    ASSERT_TRUE(Manager().IsTransitioning());
    ASSERT_EQ(LoadingScene::friendSeen, first);

    TransitionParameter::Instance().StageData.Id = 40101;
    // Raises the count of started changes, so the first change finds at its end that it is no
    // longer the latest and leaves the carried values alone.
    Manager().TransitionToFriend(second);
    // Running changes are counted, so this waits until both have ended.
    ASSERT_TRUE(RunUntil([] { return !SceneTransitionManager::Instance().IsTransitioning(); }, 600));
    EXPECT_EQ(LoadingScene::friendSeen, second);
    EXPECT_EQ(LoadingScene::stageSeen.Id, 40101);
    // The later change, ending last, clears what it carried.
    const TransitionParameter& parameter = TransitionParameter::Instance();
    EXPECT_EQ(parameter.StageData.Id, 0);
    EXPECT_EQ(parameter.FriendData, nullptr);
    EXPECT_FALSE(parameter.IsTutorialTransition);
}

TEST_F(SceneTransitionManagerTest, AFailedChangeIsLoggedAndLeavesTheGameUsable) {
    engine::LogCapture log;
    // No puzzle scene is registered here: the load cannot start.
    RunChange(SceneType::Puzzle);
    // The failure comes after the fade-in, when the overlay, the back-key hold and the change
    // count are already taken, so the clean-up after the catch has to give back all three.
    EXPECT_FALSE(Manager().IsTransitioning());
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(GlobalCanvas::Instance()->IgnoreBackKeyCount(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Puzzle"));
    // A second change must still work after the failed one.
    RunChange(SceneType::Home);
    EXPECT_EQ(GetEngine().GetScenes().ActiveSceneName(), "Home");
}

TEST_F(SceneTransitionManagerTest, ASceneStartThatThrowsReleasesTheLoadingHoldAndTheOverlayGoes) {
    ExpectExceptions();
    GetEngine().GetScenes().Register("Puzzle", [](engine::Scene&) {
        engine::Engine& engine = engine::Engine::Instance();
        engine.CreateObject("Main Camera").AddComponent<engine::Camera>().MakeMain();
        engine::GameObject& scene = engine.CreateObject("Puzzle");
        scene.AddComponent<FailingStartView>();
        scene.AddComponent<FailingStartPresenter>();
    });
    // If the failed start left its hold in place, the change would wait for it without end and
    // still be running when the 600 frames are used up.
    RunChange(SceneType::Puzzle);
    EXPECT_FALSE(Manager().IsTransitioning());
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_FALSE(SceneLoadingHold::AnyHeld());
    // The scene itself did load and stays active; what failed was its start, which the change does
    // not see as an error of its own.
    EXPECT_EQ(GetEngine().GetScenes().ActiveSceneName(), "Puzzle");
    EXPECT_EQ(GlobalCanvas::Instance()->IgnoreBackKeyCount(), 0);
    // The failure itself still reaches the reporter.
    ASSERT_EQ(ReportedExceptions().size(), 1u);
    EXPECT_NE(ReportedExceptions()[0].find("the stage would not build"), std::string::npos);
}

TEST_F(SceneTransitionManagerTest, TheBackKeyDoesNothingDuringAChange) {
    int backs = 0;
    GlobalCanvas::RegisterOnBackHandler([&] { ++backs; });
    Manager().TransitionToTitle();
    // The first press comes about 0.17 s in, during the fade-in, and the second at about 0.83 s,
    // during the load wait.
    RunFrames(10);
    PressBack();
    RunFrames(40);
    PressBack();
    ASSERT_TRUE(RunUntil([] { return !SceneTransitionManager::Instance().IsTransitioning(); }, 600));
    EXPECT_EQ(backs, 0);
    // Shows that the handler is still registered and the hold lifted; without this press, a
    // handler that had been lost would pass the test too.
    PressBack();
    EXPECT_EQ(backs, 1);
}

TEST_F(SceneTransitionManagerTest, TheServerClientReleasesTheLoadingFlagAndReturnsToTheTitleThroughItsHooks) {
    SceneFlow::FillClientHooks();
    const SceneLoadingHold hold = SceneLoadingHold::Take();
    Tarka::Network::ClientHooks::ClearSceneLoading();
    // The hold object is still in scope, so the flag was cleared by the hook and not by its owner.
    EXPECT_FALSE(SceneLoadingHold::AnyHeld());
    Tarka::Network::ClientHooks::TransitionToTitle();
    // The hook starts the change within the call, with no frame in between.
    EXPECT_TRUE(Manager().IsTransitioning());
    ASSERT_TRUE(RunUntil([] { return !SceneTransitionManager::Instance().IsTransitioning(); }, 600));
    EXPECT_EQ(GetEngine().GetScenes().ActiveSceneName(), "Title");
}

}  // namespace
