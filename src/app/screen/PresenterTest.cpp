/*
 * Checks the order in which a presenter wakes, subscribes and starts its model, and that what it
 * and its view subscribed to ends with them. The recording model, view and presenter write lines
 * through Log into the fixture's _log, which the tests compare as a whole, so both content and
 * order count. MakeScreen only wakes the screen; the presenter's subscriptions and the model's
 * Init come with the first frame a test runs. The last test needs no screen and works on a model
 * alone.
 */
#include "app/screen/Presenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/rx/Subject.h"
#include "engine/task/Awaitables.h"
#include "engine/task/TaskScheduler.h"
#include "engine/testing/EngineFixture.h"

namespace {

// Points at the running fixture's _log between SetUp and TearDown; while it is null, Log drops its
// line.
std::vector<std::string>* g_log = nullptr;

void Log(std::string line) {
    if (g_log) g_log->push_back(std::move(line));
}

class RecordingModel : public BaseModel {
public:
    void Init() override { Log("model init"); }
};

// A model that hands a callback to something that may outlive it (a window, a service) and runs a task
// of its own; both write into the model, which is freed memory once it is gone.
class AnsweringModel : public BaseModel {
public:
    void Init() override {}
    std::function<void(int, std::string)> Answer() {
        return WhileAlive(
            [this](int number, std::string text) { answers.push_back(std::to_string(number) + text); });
    }
    engine::Task<void> Later() {
        co_await engine::Delay(1);
        answers.push_back("later");
    }
    std::vector<std::string> answers;
};

class TutorialModel : public BaseModel {
public:
    void Init() override { Log("tutorial init"); }
};

class RecordingView : public BaseView {
public:
    // Follows a stream that outlives the screen, for as long as the view lives.
    void Follow(engine::Subject<int>& source) {
        Subscribe(source, [](int value) { Log("view got " + std::to_string(value)); });
    }
};

class RecordingPresenter : public Presenter<RecordingModel, RecordingView> {
public:
    // Read in SubscribeEvent on the first frame, so a test may set it after MakeScreen has already
    // woken the presenter.
    engine::Subject<int>* external = nullptr;

protected:
    void SubscribeEvent() override {
        Log("subscribe");
        if (external) Subscribe(*external, [](int value) { Log("presenter got " + std::to_string(value)); });
    }
};

class PresenterTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_log = &_log;
    }
    void TearDown() override {
        g_log = nullptr;
        EngineFixture::TearDown();
    }
    // A screen object as its template makes it: the view first, then the presenter.
    RecordingPresenter& MakeScreen() {
        engine::GameObject& object = GetEngine().CreateObject("Screen");
        object.AddComponent<RecordingView>();
        return object.AddComponent<RecordingPresenter>();
    }

    std::vector<std::string> _log;
};

TEST_F(PresenterTest, WakeMakesTheModelAndFindsTheViewAndTheFirstFrameSubscribesThenStarts) {
    RecordingPresenter& presenter = MakeScreen();
    ASSERT_NE(presenter.Model(), nullptr);
    EXPECT_EQ(presenter.View(), presenter.GetGameObject().GetComponent<RecordingView>());
    EXPECT_EQ(&presenter.ViewAnimation(),
              presenter.GetGameObject().GetComponent<Nimbel::UI::ViewAnimation>());
    EXPECT_FALSE(presenter.ModelReplaced());
    // Waking alone logs nothing; three frames then give one pair of lines, which shows that the
    // start is not repeated.
    EXPECT_TRUE(_log.empty());
    RunFrames(3);
    EXPECT_EQ(_log, (std::vector<std::string>{"subscribe", "model init"}));
}

TEST_F(PresenterTest, AModelReplacedBeforeTheFirstFrameIsTheOnlyOneStarted) {
    RecordingPresenter& presenter = MakeScreen();
    presenter.ReplaceModel(std::make_shared<TutorialModel>());
    EXPECT_TRUE(presenter.ModelReplaced());
    // TutorialModel is not a RecordingModel, so the typed accessor gives null although a model is
    // installed and gets its Init.
    EXPECT_EQ(presenter.Model(), nullptr);
    RunFrames(2);
    EXPECT_EQ(_log, (std::vector<std::string>{"subscribe", "tutorial init"}));
}

TEST_F(PresenterTest, SubscriptionsOfThePresenterAndTheViewEndWithThem) {
    engine::Subject<int> source;
    RecordingPresenter& presenter = MakeScreen();
    presenter.external = &source;
    // The view subscribes here, before the first frame lets the presenter do so, which is why its
    // line for value 1 comes first.
    presenter.View()->Follow(source);
    RunFrames(1);
    source.OnNext(1);
    GetEngine().Destroy(presenter.GetGameObject());
    RunFrames(1);
    source.OnNext(2);
    EXPECT_FALSE(source.HasObservers());
    EXPECT_EQ(_log, (std::vector<std::string>{"subscribe", "model init", "view got 1", "presenter got 1"}));
}

TEST_F(PresenterTest, AnObjectWithoutItsViewIsReportedAtWake) {
    ExpectExceptions();
    GetEngine().CreateObject("Screen").AddComponent<RecordingPresenter>();
    RunFrames(2);
    ASSERT_EQ(ReportedExceptions().size(), 1u);
    EXPECT_NE(ReportedExceptions()[0].find("no view"), std::string::npos);
    EXPECT_TRUE(_log.empty());
}

TEST_F(PresenterTest, WhatAModelLeavesBehindRunsOnlyWhileTheModelLives) {
    auto model = std::make_shared<AnsweringModel>();
    const std::function<void(int, std::string)> answer = model->Answer();
    engine::Run(model->Later(), model->LifetimeToken());
    answer(1, "a");
    answer(2, "b");
    EXPECT_EQ(model->answers, (std::vector<std::string>{"1a", "2b"}));
    // Drops the test's reference while the callback is still held and Later is still waiting. The
    // call with 3 and the frames after it must then not write into the model, and the task must be
    // gone from the scheduler.
    model.reset();
    answer(3, "c");
    RunFrames(120);
    EXPECT_EQ(engine::TaskScheduler::Instance().LiveTaskCount(), 0u);
}

}  // namespace
