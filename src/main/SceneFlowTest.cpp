#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/stack/GlobalCanvas.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/input/InputDevice.h"
#include "engine/testing/EngineFixture.h"
#include "main/ApplicationEntry.h"
#include "playerdata/app/LoadingView.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "playerdata/testing/GameSetUp.h"

namespace {

using Nimbel::UI::GlobalCanvas;

// What the harness reads at the end of every frame of the program's run.
struct FrameState {
    int64_t frame = 0;
    std::string scene;
    // The overlay's alpha; -1 while there is none.
    float overlay = -1;
    bool transitioning = false;
    // Groups on the global stack.
    int32_t stacked = 0;
};

float OverlayAlpha() {
    GlobalCanvas* canvas = GlobalCanvas::Instance();
    if (!canvas) return -1;
    for (LoadingView* view : canvas->GetGameObject().GetComponentsInChildren<LoadingView>()) {
        if (!view->GetGameObject().IsDestroyRequested()) return view->Fade();
    }
    return -1;
}

// The program booted on the harness as ApplicationEntry composes it: from the entry scene to the title,
// then to the home and back to the title as a player's taps would ask, with the back key pressed during
// both changes and once after them.
class SceneFlowTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        options.dataFolder = TempDir() / "data";
        options.clock = std::make_shared<engine::ManualClock>();
        options.maxFrames = 400;
        ApplicationEntry::Install(options);
    }
    void TearDown() override {
        playerdata_testing::GameSetUp::ResetGlobals(ApplicationEntry::Folders);
        EngineFixture::TearDown();
    }

    engine::ApplicationOptions options;
};

TEST_F(SceneFlowTest, FromTheEntrySceneToTheTitleToTheHomeAndBack) {
    auto& engine = GetEngine();
    std::vector<FrameState> frames;
    int64_t homeAsked = 0;
    int64_t titleAsked = 0;
    int64_t backAfter = 0;
    auto press = [&](int64_t frame) {
        engine::InputDevice::KeyDown(engine::KeyCode::Escape);
        engine.AddPhaseHandler(engine::FramePhase::Update, [frame, &engine] {
            if (engine.GetTime().FrameCount() == frame + 1)
                engine::InputDevice::KeyUp(engine::KeyCode::Escape);
        });
    };
    engine.AddPhaseHandler(engine::FramePhase::LateUpdate, [&] {
        const int64_t frame = engine.GetTime().FrameCount();
        auto& manager = SceneTransitionManager::Instance();
        frames.push_back({frame, engine.GetScenes().ActiveSceneName(), OverlayAlpha(),
                          manager.IsTransitioning(),
                          GlobalCanvas::Instance() ? GlobalCanvas::UIStack().Count() : 0});
        if (frame == 10) {
            homeAsked = frame;
            manager.TransitionToHome(false);
        } else if ((homeAsked && frame == homeAsked + 20) || (titleAsked && frame == titleAsked + 20)) {
            press(frame);
        } else if (homeAsked && !titleAsked && !manager.IsTransitioning() &&
                   engine.GetScenes().ActiveSceneName() == "Home") {
            titleAsked = frame;
            manager.TransitionToTitle();
        } else if (titleAsked && !backAfter && !manager.IsTransitioning()) {
            backAfter = frame;
            press(frame);
        }
    });
    ASSERT_EQ(engine::Application::Run(options), 0);

    ASSERT_GT(frames.size(), 300u);
    auto at = [&](int64_t frame) -> const FrameState& {
        for (const FrameState& f : frames) {
            if (f.frame == frame) return f;
        }
        throw std::out_of_range("no frame " + std::to_string(frame));
    };
    EXPECT_EQ(at(5).scene, "Title") << "the entry scene loads the title on its first frame";
    EXPECT_EQ(at(5).overlay, -1.0f) << "the first title needs no overlay";

    // Each change: the overlay comes in over 0.6 s (36 frames) while the old scene stays, is opaque while
    // the new one loads, goes out over 0.4 s and is removed, about 90 frames in all.
    auto checkChange = [&](int64_t asked, const std::string& from, const std::string& to) {
        SCOPED_TRACE(from + " to " + to);
        int64_t sceneChanged = 0;
        int64_t removed = 0;
        float last = 0;
        for (const FrameState& f : frames) {
            if (f.frame <= asked) continue;
            if (!sceneChanged && f.scene == to) sceneChanged = f.frame;
            if (!sceneChanged) {
                EXPECT_EQ(f.scene, from);
                EXPECT_GE(f.overlay, last) << "frame " << f.frame;
                last = f.overlay;
            }
            if (f.overlay < 0) {
                removed = f.frame;
                break;
            }
        }
        ASSERT_GT(sceneChanged, 0);
        ASSERT_GT(removed, 0);
        EXPECT_NEAR(static_cast<double>(sceneChanged - asked), 37, 3) << "the load began after the fade-in";
        EXPECT_NEAR(static_cast<double>(removed - asked), 90, 4);
        EXPECT_TRUE(at(removed - 2).transitioning);
        EXPECT_FALSE(at(removed).transitioning);
    };
    checkChange(homeAsked, "Title", "Home");
    checkChange(titleAsked, "Home", "Title");
    EXPECT_EQ(frames.back().scene, "Title");

    // The back key during either change did nothing; the one after them reached the title, which asks
    // whether to quit.
    ASSERT_GT(backAfter, 0);
    for (const FrameState& f : frames) {
        if (f.frame > homeAsked && f.frame <= backAfter) {
            EXPECT_EQ(f.stacked, 0) << "frame " << f.frame;
        }
    }
    EXPECT_EQ(frames.back().stacked, 1);
}

}  // namespace
