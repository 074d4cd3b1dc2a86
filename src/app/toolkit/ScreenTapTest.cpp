/*
 * Drives the tap effect with simulated touches over whole engine frames and reads the result from
 * its two particle systems. The fixture builds the component from its registered template and adds
 * a main camera for it to be stacked on. The effect starts switched off, so a test that expects a
 * burst calls SetupSceneCamera before it sends any touch.
 */
#include "app/toolkit/ScreenTap.h"

#include <gtest/gtest.h>

#include "app/stack/UITemplates.h"
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/InputDriver.h"

namespace {

class ScreenTapTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(1920, 1080);
        auto& engine = GetEngine();
        // Registration has to come before Instantiate, which looks the template up by name.
        Nimbel::UI::UITemplates::Register(engine.GetTemplates());
        _tap = engine.Instantiate<ScreenTap>(Nimbel::UI::UITemplates::ScreenTap);
        ASSERT_NE(_tap, nullptr);
        engine.DontDestroyOnLoad(_tap->GetGameObject());
        _sceneCamera = &engine.CreateObject("Main Camera").AddComponent<engine::Camera>();
        _sceneCamera->MakeMain();
    }
    engine::ParticleSystem& Burst() const { return *_tap->GetParts().tapParticle; }
    engine::ParticleSystem& SecondBurst() const { return *_tap->GetParts().tapParticle2; }

    ScreenTap* _tap = nullptr;
    engine::Camera* _sceneCamera = nullptr;
    engine::testing::InputDriver _input;
};

TEST_F(ScreenTapTest, WakesHiddenAndRegistered) {
    EXPECT_EQ(ScreenTap::Instance(), _tap);
    EXPECT_FALSE(_tap->GetParts().tapEffect->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Burst().GetGameObject().ActiveSelf());
}

TEST_F(ScreenTapTest, TheSceneCameraCarriesOnlyTheTapCamera) {
    // An overlay already on the stack shows that setup replaces the contents: merely appending
    // would leave two entries.
    auto& stale = GetEngine().CreateObject("Old overlay").AddComponent<engine::Camera>();
    stale.SetRenderType(engine::Camera::RenderType::Overlay);
    ASSERT_TRUE(_sceneCamera->AddToStack(stale));
    ScreenTap::SetupSceneCamera(_sceneCamera, false);
    ASSERT_EQ(_sceneCamera->Stack().size(), 1u);
    EXPECT_EQ(_sceneCamera->Stack()[0].Get(), _tap->GetParts().camera.Get());
    EXPECT_FALSE(_tap->EnableTapEffect());
    // A second setup of the same camera must still leave one entry while the flag turns from off
    // to on.
    ScreenTap::SetupSceneCamera(_sceneCamera, true);
    EXPECT_EQ(_sceneCamera->Stack().size(), 1u);
    EXPECT_TRUE(_tap->EnableTapEffect());
}

TEST_F(ScreenTapTest, AFingerLandingAlonePlaysBothBurstsWhereItTouched) {
    ScreenTap::SetupSceneCamera(_sceneCamera, true);
    // Three quarters of the way along both sides (1440 of 1920, 810 of 1080), away from the centre
    // at 960, 540, so neither world coordinate should come out as 0.
    const engine::Vector2 point{1440, 810};
    _input.TouchDown(0, point);
    _input.Frame();
    ASSERT_TRUE(Burst().GetGameObject().ActiveSelf());
    EXPECT_TRUE(Burst().IsPlaying());
    EXPECT_TRUE(SecondBurst().IsPlaying());
    const engine::Vector3 expected = _tap->GetParts().camera->ScreenToWorldPoint({point.x, point.y, 0});
    const engine::Vector3 at = Burst().GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, expected.x);
    EXPECT_FLOAT_EQ(at.y, expected.y);
    EXPECT_FLOAT_EQ(at.z, 0);
    // The comparison with expected would also pass if every conversion returned the origin; these
    // two checks rule that out.
    EXPECT_GT(at.x, 0);
    EXPECT_GT(at.y, 0);
}

TEST_F(ScreenTapTest, NothingPlaysForTwoFingersAHeldFingerAMouseOrAnEffectSwitchedOff) {
    struct Case {
        const char* name;
        bool enable;
        void (*gesture)(engine::testing::InputDriver&);
    };
    const Case cases[] = {
        {"two fingers in one frame", true,
         [](engine::testing::InputDriver& in) {
             // Both fingers go down before a frame runs, so Update first sees a count of 2 and
             // never a lone finger in its first phase.
             in.TouchDown(0, {500, 500});
             in.TouchDown(1, {900, 500});
             in.Frame(2);
         }},
        {"a mouse click", true,
         [](engine::testing::InputDriver& in) {
             in.Click({500, 500});
         }},
        {"switched off, as in the puzzle scene", false,
         [](engine::testing::InputDriver& in) {
             in.Tap({500, 500});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenTap::SetupSceneCamera(_sceneCamera, c.enable);
        // Each case starts from a stopped burst, so a playing one can only come from its own
        // gesture.
        Burst().Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        c.gesture(_input);
        EXPECT_FALSE(Burst().IsPlaying());
        EXPECT_FALSE(SecondBurst().IsPlaying());
        // Both fingers are lifted whichever gesture ran, and two frames pass, so no touch carries
        // over into the next case.
        for (int finger = 0; finger < 2; ++finger) _input.TouchUp(finger, {0, 0});
        _input.Frame(2);
    }
}

TEST_F(ScreenTapTest, AFingerThatStaysDownAndTheSecondFingerOfAPinchPlayNothingMore) {
    ScreenTap::SetupSceneCamera(_sceneCamera, true);
    _input.TouchDown(0, {500, 500});
    _input.Frame();
    ASSERT_TRUE(Burst().IsPlaying());
    // The landing rightly played the burst. Stopping it here means that if it plays later, a held
    // or second finger set it off.
    Burst().Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    _input.TouchMove(0, {520, 500});
    _input.Frame(3);
    EXPECT_FALSE(Burst().IsPlaying());
    // This finger is in its first phase too, but finger 0 is still down, so the count of 2 stops
    // Update before it looks at a phase.
    _input.TouchDown(1, {900, 500});
    _input.Frame();
    _input.TouchMove(1, {950, 500});
    _input.Frame();
    EXPECT_FALSE(Burst().IsPlaying());
}

}  // namespace
