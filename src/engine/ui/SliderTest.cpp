/*
 * Checks the slider from both sides: values set in code must move the anchors and publish, and
 * touches must turn into values. The fixture lays a 400 wide slider across the middle of the
 * screen, with a fill and a handle as its direct children. The handle's parent is therefore the
 * slider's own rectangle, which makes touch positions easy to convert to fractions.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

class SliderTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(1920, 1080);
        GetEngine().CreateObject("EventSystem").AddComponent<EventSystem>();
        auto& canvas = GetEngine().CreateObject("Canvas").AddComponent<Canvas>();
        GameObject& object = GetEngine().CreateObject("Slider", &canvas.GetTransform());
        RectTransform::Ensure(object).SetSizeDelta({400, 40});  // x from 760 to 1160 on screen
        object.AddComponent<Image>();
        _slider = &object.AddComponent<Slider>();
        auto make = [&](const char* name) -> RectTransform& {
            auto& rect = RectTransform::Ensure(GetEngine().CreateObject(name, &object.GetTransform()));
            // Both start with no width at the left edge and span the full height; the slider then
            // moves the x anchors.
            rect.SetAnchors({0, 0}, {0, 1});
            return rect;
        };
        _fill = &make("Fill");
        _handle = &make("Handle");
        _slider->SetFillRect(_fill);
        _slider->SetHandleRect(_handle);
    }
    Slider* _slider = nullptr;
    RectTransform* _fill = nullptr;
    RectTransform* _handle = nullptr;
    testing::InputDriver _input;
};

TEST_F(SliderTest, ValueIsClampedAndMovesTheFillAndHandle) {
    std::vector<float> published;
    (void)_slider->OnValueChanged().Subscribe([&](float v) { published.push_back(v); });
    // The value is still 0 and fits the wider range, so this publishes nothing.
    _slider->SetMaxValue(10);
    struct Case {
        float set, value;
    };
    // Each result differs from the one before it, so all four are published, including the two
    // that were clamped.
    const Case cases[] = {{2.5f, 2.5f}, {12, 10}, {-3, 0}, {7, 7}};
    for (const auto& c : cases) {
        _slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(_slider->Value(), c.value);
        EXPECT_FLOAT_EQ(_fill->AnchorMax().x, c.value / 10);
        EXPECT_FLOAT_EQ(_handle->AnchorMin().x, c.value / 10);
    }
    _slider->SetValueWithoutNotify(5);
    EXPECT_EQ(published, (std::vector<float>{2.5f, 10, 0, 7}));

    _slider->SetWholeNumbers(true);
    _slider->SetValue(3.6f);
    EXPECT_FLOAT_EQ(_slider->Value(), 4);
    _slider->SetDirection(Slider::Direction::RightToLeft);
    // The value 4 of 10 is 0.4, and running from the right the fill begins at 1 - 0.4.
    EXPECT_FLOAT_EQ(_fill->AnchorMin().x, 0.6f);
    EXPECT_FLOAT_EQ(_fill->AnchorMax().x, 1);
}

TEST_F(SliderTest, PressAndDragSetTheValueAlongTheSlider) {
    _input.TouchDown(0, {860, 540});
    _input.Frame();
    // 860 lies 100 pixels from the left edge at 760, and 100 / 400 is 0.25.
    EXPECT_FLOAT_EQ(_slider->Value(), 0.25f);
    _input.TouchMove(0, {1100, 545});  // drags from the first pixel, no threshold
    _input.Frame();
    // (1100 - 760) / 400 is 0.85.
    EXPECT_FLOAT_EQ(_slider->Value(), 0.85f);
    // Beyond the right edge at 1160 the drag goes on, and the fraction is clamped to 1.
    _input.TouchMove(0, {1500, 545});
    _input.Frame();
    EXPECT_FLOAT_EQ(_slider->Value(), 1);
    _input.TouchUp(0, {1500, 545});
    _input.Frame();

    _slider->SetInteractable(false);
    // The left edge would mean 0 if the slider still took input.
    _input.Tap({760, 540});
    EXPECT_FLOAT_EQ(_slider->Value(), 1);
}

}  // namespace
}  // namespace engine
