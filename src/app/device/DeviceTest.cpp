/*
 * Checks Device's conversions against densities set on the engine's screen.
 */
#include "app/device/Device.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/testing/EngineFixture.h"

namespace Nimbel::Common {
namespace {

class DeviceTest : public engine::testing::EngineFixture {
protected:
    // The factors outlive a test, so they are forgotten here; otherwise the next test could
    // measure with this one's density.
    void TearDown() override {
        Device::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(DeviceTest, CentimetresFollowTheDensityReadAtStartUp) {
    engine::Screen::SetDpi(160);
    Device::RuntimeInitializeOnLoad();
    EXPECT_NEAR(Device::CentimeterToPixel(1), 62.99f, 0.01f);
    // 63 * 0.015875 = 1.000125 cm, hence the narrow range just above 1.
    EXPECT_GT(Device::PixelToCentimeter(63), 1.0f);
    EXPECT_LT(Device::PixelToCentimeter(63), 1.001f);

    // Read once: a later change of density is not followed.
    engine::Screen::SetDpi(320);
    EXPECT_NEAR(Device::CentimeterToPixel(1), 62.99f, 0.01f);
}

TEST_F(DeviceTest, AnUnknownOrInfiniteDensityCountsAs160DpiWithAWarning) {
    for (float dpi : {0.0f, -1.0f, std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(dpi);
        // A new capture for each density, so the warning found below comes from this round's read.
        engine::LogCapture log;
        engine::Screen::SetDpi(dpi);
        Device::RuntimeInitializeOnLoad();
        // Unchecked, an infinite density would make a pixel 0 cm long and its inverse infinite.
        EXPECT_NEAR(Device::CentimeterToPixel(1), 62.99f, 0.01f);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "density"));
    }
}

}  // namespace
}  // namespace Nimbel::Common
