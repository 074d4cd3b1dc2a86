#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

class ScrollRectTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(1920, 1080);
        GetEngine().CreateObject("EventSystem").AddComponent<EventSystem>();
        auto& canvas = GetEngine().CreateObject("Canvas").AddComponent<Canvas>();
        GameObject& view = GetEngine().CreateObject("View", &canvas.GetTransform());
        RectTransform::Ensure(view).SetSizeDelta({400, 300});
        view.AddComponent<Image>();
        _scroll = &view.AddComponent<ScrollRect>();
        _scroll->SetHorizontal(false);
        // 1,000 high content hanging from the viewport's top edge.
        _content = &RectTransform::Ensure(GetEngine().CreateObject("Content", &view.GetTransform()));
        _content->SetAnchors({0, 1}, {1, 1});
        _content->SetPivot({0.5f, 1});
        _content->SetSizeDelta({0, 1000});
        _scroll->SetContent(_content);
        (void)_scroll->OnValueChanged().Subscribe([this](const Vector2& p) { _published.push_back(p.y); });
    }
    ScrollRect* _scroll = nullptr;
    RectTransform* _content = nullptr;
    std::vector<float> _published;
    testing::InputDriver _input;
};

TEST_F(ScrollRectTest, NormalizedPositionRunsFromBottomToTopAndClamps) {
    EXPECT_FLOAT_EQ(_scroll->VerticalNormalizedPosition(), 1);
    _scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(_content->AnchoredPosition().y, 700);
    _scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(_content->AnchoredPosition().y, 350);
    EXPECT_EQ(_published, (std::vector<float>{0, 0.5f}));

    // Past either end the clamped movement stops at the end.
    _scroll->SetContentAnchoredPosition({0, 900});
    EXPECT_FLOAT_EQ(_content->AnchoredPosition().y, 700);
    _scroll->SetContentAnchoredPosition({0, -50});
    EXPECT_FLOAT_EQ(_content->AnchoredPosition().y, 0);

    // A content shorter than the viewport does not scroll.
    _content->SetSizeDelta({0, 200});
    _scroll->SetContentAnchoredPosition({0, 40});
    EXPECT_FLOAT_EQ(_content->AnchoredPosition().y, 0);
}

TEST_F(ScrollRectTest, ReleasedDragGlidesOnAndSlowsToAStop) {
    _input.TouchDown(0, {960, 500});
    _input.Frame();
    for (int i = 1; i <= 6; ++i) {
        _input.TouchMove(0, {960, 500.0f + 20.0f * static_cast<float>(i)});
        _input.Frame();
    }
    float released = _content->AnchoredPosition().y;
    EXPECT_FLOAT_EQ(released, 100);  // five moves after the one that began the drag
    _input.TouchUp(0, {960, 620});
    _input.Frame();
    EXPECT_GT(_scroll->Velocity().y, 0);
    RunFrames(5);
    float gliding = _content->AnchoredPosition().y;
    EXPECT_GT(gliding, released);
    RunFrames(600);
    EXPECT_EQ(_scroll->Velocity().y, 0);
    float rest = _content->AnchoredPosition().y;
    EXPECT_GT(rest, gliding);
    EXPECT_LE(rest, 700);
    RunFrames(1);
    EXPECT_EQ(_content->AnchoredPosition().y, rest);

    // Without inertia the content stops where the finger let go.
    _scroll->SetVerticalNormalizedPosition(1);
    _scroll->SetInertia(false);
    _input.Drag({960, 500}, {960, 620}, 6);
    EXPECT_FLOAT_EQ(_content->AnchoredPosition().y, 100);
    RunFrames(10);
    EXPECT_FLOAT_EQ(_content->AnchoredPosition().y, 100);
}

// Pulled past its top end, a clamped content stays there; an elastic one follows the finger less than
// one to one and springs back once released.
TEST_F(ScrollRectTest, AnElasticContentOvershootsItsEndAndSpringsBack) {
    _scroll->SetInertia(false);
    _input.Drag({960, 500}, {960, 380}, 6);
    EXPECT_FLOAT_EQ(_content->AnchoredPosition().y, 0);

    _scroll->SetMovementType(ScrollRect::MovementType::Elastic);
    _input.TouchDown(0, {960, 500});
    _input.Frame();
    for (int i = 1; i <= 6; ++i) {
        _input.TouchMove(0, {960, 500.0f - 20.0f * static_cast<float>(i)});
        _input.Frame();
    }
    const float pulled = _content->AnchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -100);
    _input.TouchUp(0, {960, 380});
    _input.Frame();
    RunFrames(30);
    EXPECT_NEAR(_content->AnchoredPosition().y, 0, 1e-3);

    // Within its ends it moves one to one.
    _input.Drag({960, 500}, {960, 620}, 6);
    EXPECT_FLOAT_EQ(_content->AnchoredPosition().y, 100);
}

}  // namespace
}  // namespace engine
