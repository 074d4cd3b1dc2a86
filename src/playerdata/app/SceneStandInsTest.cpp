/*
 * Changes into the registered puzzle and title scenes for real and checks what each leaves behind:
 * no loading hold, its own tap switch and a canvas that draws through the new main camera. A
 * second test registers a puzzle builder first and expects it to survive the registration.
 */
#include "playerdata/app/SceneStandIns.h"

#include <gtest/gtest.h>

#include "app/screen/SceneLoadingHold.h"
#include "app/testing/FakePlayerState.h"
#include "app/testing/GlobalCanvasFixture.h"
#include "app/toolkit/ScreenTap.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "playerdata/app/LoadingView.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "playerdata/app/TransitionParameter.h"

namespace {

class SceneStandInsTest : public Nimbel::UI::testing::GlobalCanvasFixture {
protected:
    void SetUp() override {
        GlobalCanvasFixture::SetUp();
        Nimbel::UI::UIServices::PlayerState.Set(_player);
        // The manager and the parameters are singletons and would carry the state of an earlier
        // test into this one.
        SceneTransitionManager::Instance().Reset();
        TransitionParameter::Instance().Reset();
        auto& engine = GetEngine();
        LoadingView::RegisterTemplate(engine.GetTemplates());
        // The tap object has to outlive the scene loads, because its switch is read after each
        // change.
        engine.DontDestroyOnLoad(*engine.Instantiate(Nimbel::UI::UITemplates::ScreenTap));
    }
    void TearDown() override {
        TransitionParameter::Instance().Reset();
        GlobalCanvasFixture::TearDown();
    }
    bool Change(SceneType type) {
        SceneTransitionManager::Instance().TransitionToScene(type);
        // Gives up after 600 frames, so a change that hangs returns false instead of blocking the
        // run.
        return RunUntil([] { return !SceneTransitionManager::Instance().IsTransitioning(); }, 600);
    }

    Nimbel::UI::testing::FakePlayerState _player;
};

TEST_F(SceneStandInsTest, EachSceneKeepsItsPartOfTheLoadingHandshakeAndItsTapSwitch) {
    SceneStandIns::Register(GetEngine().GetScenes());
    struct Case {
        SceneType type;
        bool tapEffect;
    };
    // The puzzle turns the tap effect off and the title turns it on again, so a scene that left
    // the switch alone would fail the second case.
    for (const Case c : {Case{SceneType::Puzzle, false}, Case{SceneType::Title, true}}) {
        const std::string name = SceneTransitionManager::GetSceneName(c.type);
        SCOPED_TRACE(name);
        // The puzzle scene holds the overlay from its wake to its start; no scene leaves a hold behind.
        ASSERT_TRUE(Change(c.type));
        EXPECT_EQ(GetEngine().GetScenes().ActiveSceneName(), name);
        EXPECT_FALSE(SceneLoadingHold::AnyHeld());
        EXPECT_EQ(ScreenTap::Instance()->EnableTapEffect(), c.tapEffect);
        // The change puts the stack into overlay mode at its start, so the camera found here was
        // set by the new scene.
        EXPECT_EQ(Nimbel::UI::GlobalCanvas::Instance()
                      ->GetGameObject()
                      .GetComponent<engine::Canvas>()
                      ->WorldCamera(),
                  engine::Camera::Main());
    }
}

TEST_F(SceneStandInsTest, AScenesOwnBuilderIsKept) {
    bool built = false;
    // Registered before the bare scenes, since Register skips a name that is already present.
    GetEngine().GetScenes().Register("Puzzle", [&](engine::Scene&) { built = true; });
    SceneStandIns::Register(GetEngine().GetScenes());
    ASSERT_TRUE(Change(SceneType::Puzzle));
    EXPECT_TRUE(built);
}

}  // namespace
