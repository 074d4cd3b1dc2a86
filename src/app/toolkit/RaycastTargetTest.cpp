/*
 * Checks with simulated taps that an area without geometry still gets clicks, and that the drag
 * threshold in pixels follows the screen density. The tap test builds a small scene in which a
 * button on the same object counts the hits. The threshold test sets the density first, then
 * initialises Device, and only then adds the component that adjusts the event system.
 */
#include "app/toolkit/RaycastTarget.h"

#include <gtest/gtest.h>

#include "app/device/AdjustDragThreshold.h"
#include "app/device/Device.h"
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace Nimbel::Common {
namespace {

using RaycastTargetTest = engine::testing::EngineFixture;

TEST_F(RaycastTargetTest, AnInvisibleAreaCatchesTapsOnItsRectangle) {
    engine::Screen::SetSize(1920, 1080);
    GetEngine().CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    auto& canvas = GetEngine().CreateObject("Canvas").AddComponent<engine::Canvas>();
    engine::GameObject& area = GetEngine().CreateObject("Area", &canvas.GetTransform());
    engine::RectTransform::Ensure(area).SetSizeDelta({200, 100});
    auto& target = area.AddComponent<RaycastTarget>();
    auto& button = area.AddComponent<engine::Button>();
    int taps = 0;
    (void)button.OnClick().Subscribe([&](const engine::Unit&) { ++taps; });

    EXPECT_EQ(target.Mesh().CurrentVertCount(), 0);
    engine::testing::InputDriver input;
    // The area is centred on the screen and covers x 860 to 1060 and y 490 to 590. The second tap
    // is just inside its corner, the third 40 pixels outside.
    input.Tap({960, 540});
    input.Tap({1055, 585});
    input.Tap({1100, 540});
    EXPECT_EQ(taps, 2);
}

TEST_F(RaycastTargetTest, TheDragThresholdIsAQuarterCentimetre) {
    struct Case {
        float dpi;
        int32_t pixels;
    };
    // A quarter centimetre at 420 dpi is 0.25 / 2.54 x 420 = 41.3 pixels, cut to 41. At 3 dpi it
    // would be 0, so the threshold stays at 1.
    for (const Case& c : {Case{420, 41}, Case{160, 15}, Case{3, 1}}) {
        engine::Screen::SetDpi(c.dpi);
        Device::RuntimeInitializeOnLoad();
        engine::GameObject& object = GetEngine().CreateObject("EventSystem");
        auto& system = object.AddComponent<engine::EventSystem>();
        object.AddComponent<AdjustDragThreshold>();
        RunFrames(1);
        EXPECT_EQ(system.PixelDragThreshold(), c.pixels) << c.dpi;
        GetEngine().Destroy(object);
        RunFrames(1);
    }
    // A density the screen cannot tell counts as 160 dpi.
    engine::Screen::SetDpi(0);
    Device::RuntimeInitializeOnLoad();
    // 63 x 2.54 / 160 is 1.0001, and 160 / 2.54 is 62.99.
    EXPECT_NEAR(Device::PixelToCentimeter(63), 1.0001f, 1e-3f);
    EXPECT_NEAR(Device::CentimeterToPixel(1), 62.99f, 1e-2f);
}

}  // namespace
}  // namespace Nimbel::Common
