/*
 * Checks the resolution cap by giving the engine's screen a size, applying the cap and comparing
 * the stored sizes with the resolution requested. Further tests cover the sizes before a cap and
 * the pass-through of frame rate and render scale.
 */
#include "app/device/PerformanceSettings.h"

#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/testing/EngineFixture.h"

namespace Nimbel {
namespace {

class PerformanceSettingsTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Reset on both sides of a test: the sizes are process-wide, and a cap left by other code
        // would hide the live size.
        PerformanceSettings::Reset();
    }
    void TearDown() override {
        PerformanceSettings::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(PerformanceSettingsTest, TheWidthCapKeepsTheAspectAndRoundsBothSidesUp) {
    struct Case {
        int32_t width, height, cappedWidth, cappedHeight;
    };
    // 2400 x 1080 scales by 0.8 to whole sides. 1600 x 2560 is narrower than the cap, so it stays
    // as it is although its height exceeds 1920.
    const Case cases[] = {
        {2560, 1600, 1920, 1200},
        {2400, 1080, 1920, 864},
        {2340, 1080, 1920, 887},
        {1600, 2560, 1600, 2560},
        {1920, 1080, 1920, 1080},
        // 1920 / 3200 in single precision is a little above 0.6.
        {3200, 1440, 1921, 865},
    };
    // The cases need no Reset between them, since each SetResolution overwrites all four sizes.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        engine::Screen::SetSize(c.width, c.height);
        PerformanceSettings::SetResolution(1920, PerformanceSettings::ResolutionType::Width);
        EXPECT_EQ(PerformanceSettings::Width(), c.cappedWidth);
        EXPECT_EQ(PerformanceSettings::Height(), c.cappedHeight);
        EXPECT_EQ(PerformanceSettings::DefaultWidth(), c.width);
        EXPECT_EQ(PerformanceSettings::DefaultHeight(), c.height);
        EXPECT_EQ(engine::Screen::RequestedResolution(),
                  (engine::Resolution{c.cappedWidth, c.cappedHeight, true}));
    }
}

TEST_F(PerformanceSettingsTest, TheHeightCapAndTheLiveSizeBeforeAnyCap) {
    engine::Screen::SetSize(1280, 720);
    EXPECT_EQ(PerformanceSettings::Width(), 1280);
    EXPECT_EQ(PerformanceSettings::Height(), 720);
    // Unlike Width, the size before the cap has no live fallback.
    EXPECT_EQ(PerformanceSettings::DefaultWidth(), 0);
    engine::Screen::SetSize(1000, 800);
    EXPECT_EQ(PerformanceSettings::Width(), 1000) << "follows the screen until capped";

    engine::Screen::SetSize(1080, 2340);
    PerformanceSettings::SetResolution(1080, PerformanceSettings::ResolutionType::Height);
    // The scale is 1080 / 2340 = 0.4615, so the width is 498.46, rounded up to 499.
    EXPECT_EQ(PerformanceSettings::Width(), 499);
    EXPECT_EQ(PerformanceSettings::Height(), 1080);
}

TEST_F(PerformanceSettingsTest, FrameRateAndRenderScaleAreTheScreens) {
    PerformanceSettings::SetFps(30);
    EXPECT_EQ(PerformanceSettings::Fps(), 30);
    EXPECT_EQ(engine::Screen::TargetFrameRate(), 30);
    EXPECT_EQ(PerformanceSettings::GetRenderScale(), 1.0f);
    PerformanceSettings::SetRenderScale(0.75f);
    EXPECT_EQ(engine::Screen::RenderScale(), 0.75f);
}

}  // namespace
}  // namespace Nimbel
