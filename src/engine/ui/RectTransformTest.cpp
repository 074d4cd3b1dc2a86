/*
 * Checks the rectangle arithmetic against positions worked out by hand, then the screen
 * conversions and the canvas scale built on it. Elements are made through the engine fixture, and
 * results are read both from RectTransform and from the Transform it drives. The second test is
 * one running story: its steps build on the sizes and positions left by the steps before, so their
 * order matters.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/world/Camera.h"

namespace engine {
namespace {

class RectTransformTest : public testing::EngineFixture {
protected:
    // A 400 x 200 parent centred on the origin.
    RectTransform& Parent() {
        auto& rect = RectTransform::Ensure(GetEngine().CreateObject("Parent"));
        rect.SetSizeDelta({400, 200});
        return rect;
    }
    // Starts with the default centred anchors and 100 x 100 size until a test changes them.
    RectTransform& Child(RectTransform& parent) {
        return RectTransform::Ensure(GetEngine().CreateObject("Child", &parent.GetTransform()));
    }
};

TEST_F(RectTransformTest, AnchorsPivotAndSizeLayTheRectangleOut) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect rect;
        Vector2 local;  // Transform local position
    };
    // The parent spans -200 to 200 by -100 to 100. Margins: 400 - 20 by 200 - 40 gives 380 x 160
    // around the pivot. Top left: the reference (-200, 100) plus (5, -5) gives (-195, 95). Right
    // edge: the anchors span the full height, so a delta of 0 gives 200, and x is 200 - 10 = 190.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 50},
         {-50, -25, 100, 50},
         {10, 20}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {-190, -80, 380, 160},
         {0, 0}},
        {"top left corner, pivot there",
         {0, 1},
         {0, 1},
         {0, 1},
         {5, -5},
         {60, 30},
         {0, -30, 60, 30},
         {-195, 95}},
        {"right edge, pivot right",
         {1, 0},
         {1, 1},
         {1, 0.5f},
         {-10, 0},
         {80, 0},
         {-80, -100, 80, 200},
         {190, 0}},
    };
    RectTransform& parent = Parent();
    for (const auto& c : cases) {
        RectTransform& child = Child(parent);
        child.SetAnchors(c.anchorMin, c.anchorMax);
        child.SetPivot(c.pivot);
        child.SetSizeDelta(c.sizeDelta);
        child.SetAnchoredPosition(c.anchored);
        EXPECT_EQ(child.GetRect(), c.rect) << c.what;
        Vector3 local = child.GetTransform().LocalPosition();
        EXPECT_FLOAT_EQ(local.x, c.local.x) << c.what;
        EXPECT_FLOAT_EQ(local.y, c.local.y) << c.what;
        auto world = child.GetWorldCorners();
        // The parent sits unrotated and unscaled at the origin, so a world corner is the local
        // position plus the rectangle's edge. Corner 0 is bottom left, corner 2 top right.
        EXPECT_FLOAT_EQ(world[0].x, c.local.x + c.rect.xMin()) << c.what;
        EXPECT_FLOAT_EQ(world[2].y, c.local.y + c.rect.yMax()) << c.what;
    }
}

TEST_F(RectTransformTest, ChildrenFollowTheirAnchorsWhenTheParentChanges) {
    RectTransform& parent = Parent();
    RectTransform& pinned = Child(parent);
    pinned.SetAnchors({1, 1}, {1, 1});
    pinned.SetAnchoredPosition({-10, -10});
    RectTransform& stretched = Child(parent);
    stretched.SetAnchors({0, 0}, {1, 1});
    stretched.SetSizeDelta({0, 0});
    RectTransform& grandchild = Child(stretched);
    grandchild.SetAnchors({0, 0}, {0, 0});
    grandchild.SetAnchoredPosition({3, 4});

    parent.SetSizeDelta({1000, 600});
    // The top right corner is now at (500, 300), less 10 on both axes.
    EXPECT_EQ(pinned.GetTransform().LocalPosition(), Vector3(490, 290, 0));
    EXPECT_EQ(stretched.Size(), Vector2(1000, 600));
    // Follows two levels down: the stretched element's bottom left is (-500, -300), plus (3, 4).
    EXPECT_EQ(grandchild.GetTransform().LocalPosition(), Vector3(-497, -296, 0));

    // A position written on the Transform is adopted: the child moves with its anchors from there.
    pinned.GetTransform().SetLocalPosition({100, 100, 7});
    // Measured from the corner (500, 300): 100 - 500 and 100 - 300.
    EXPECT_EQ(pinned.AnchoredPosition(), Vector2(-400, -200));
    parent.SetSizeDelta({800, 600});
    // At 800 wide the corner is (400, 300), so the adopted (-400, -200) leads to (0, 100). The z
    // of 7 is the Transform's own and survives.
    EXPECT_EQ(pinned.GetTransform().LocalPosition(), Vector3(0, 100, 7));

    // Collapsing stretched anchors keeps the anchored position and changes the size to the size delta.
    stretched.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_EQ(stretched.Size(), Vector2(300, 600));
    // The anchors still span 800, so 300 - 800 = -500 is stored; the height keeps its delta of 0.
    EXPECT_EQ(stretched.SizeDelta(), Vector2(-500, 0));

    // Moving an element leaves the layout below it alone, positions written on a child's Transform
    // included; the next change of its rectangle lays them out from there.
    grandchild.GetTransform().SetLocalPosition({-100, -50, 0});
    stretched.SetAnchoredPosition({25, 0});
    EXPECT_EQ(stretched.GetTransform().LocalPosition(), Vector3(25, 0, 0));
    EXPECT_EQ(grandchild.GetTransform().LocalPosition(), Vector3(-100, -50, 0));
    // The stretched element is 300 x 600 with its bottom left at (-150, -300) in its own space:
    // -100 + 150 = 50 and -50 + 300 = 250.
    EXPECT_EQ(grandchild.AnchoredPosition(), Vector2(50, 250));
    stretched.SetSizeDelta({-300, 0});
    // The width is now 800 - 300 = 500, which puts the bottom left at (-250, -300); adding (50,
    // 250) gives (-200, -50).
    EXPECT_EQ(grandchild.GetTransform().LocalPosition(), Vector3(-200, -50, 0));
}

TEST_F(RectTransformTest, ScreenPointsConvertThroughTheCanvasCamera) {
    Screen::SetSize(1920, 1080);
    auto& canvas = GetEngine().CreateObject("Canvas").AddComponent<Canvas>();
    RectTransform& panel = RectTransform::Ensure(GetEngine().CreateObject("Panel", &canvas.GetTransform()));
    panel.SetSizeDelta({200, 100});
    panel.SetAnchoredPosition({100, 0});

    // Overlay: screen pixels are world units and the canvas is centred on the screen.
    Vector2 local;
    // The screen's centre is (960, 540), so the panel, 100 to the right, has its centre at (1060,
    // 540) and covers 960 to 1160 by 490 to 590.
    ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(panel, {1060, 540}, nullptr, local));
    EXPECT_EQ(local, Vector2(0, 0));
    ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(panel, {960, 490}, nullptr, local));
    EXPECT_EQ(local, Vector2(-100, -50));
    struct Case {
        Vector2 screen;
        bool inside;
    };
    // One point on the minimum corner, one just inside the maximum corner, one on each maximum
    // edge, and one just left of the panel.
    const Case edges[] = {{{960, 490}, true},
                          {{1159.9f, 589.9f}, true},
                          {{1160, 540}, false},
                          {{1060, 590}, false},
                          {{959.9f, 540}, false}};
    for (const auto& e : edges) {
        EXPECT_EQ(RectTransform::RectangleContainsScreenPoint(panel, e.screen, nullptr), e.inside)
            << e.screen.x << "," << e.screen.y;
    }

    // Through a tilted, moved camera the same screen points land on the same canvas points.
    auto& camera = GetEngine().CreateObject("Camera").AddComponent<Camera>();
    camera.SetOrthographicSize(3);
    camera.GetTransform().SetPosition({5, 7, -20});
    camera.GetTransform().SetRotation(Quaternion::Euler(35, 0, 0));
    canvas.SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(panel, {960, 490}, &camera, local));
    // The way through a rotated camera rounds, so these are near checks where the overlay ones are
    // exact.
    EXPECT_NEAR(local.x, -100, 1e-2f);
    EXPECT_NEAR(local.y, -50, 1e-2f);
    Vector3 centre = panel.GetTransform().TransformPoint({0, 0, 0});
    // The way back: from the panel's centre in the world to the pixel it had under the overlay.
    Vector2 screen = RectTransform::WorldToScreenPoint(&camera, centre);
    EXPECT_NEAR(screen.x, 1060, 1e-2f);
    EXPECT_NEAR(screen.y, 540, 1e-2f);
    // Both points lie below the top edge at 590; the right edge at 1160 decides between them.
    EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(panel, {1150, 580}, &camera));
    EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(panel, {1170, 580}, &camera));
}

TEST_F(RectTransformTest, CanvasScalerMatchesWidthHeightOrBetween) {
    struct Case {
        int32_t width, height;
        float match;
        float factor;
    };
    // Reference 1920 x 1080.
    const Case cases[] = {
        {1920, 1080, 0, 1}, {1920, 1080, 1, 1},          {3840, 2160, 0.4f, 2}, {960, 1080, 0, 0.5f},
        {960, 1080, 1, 1},  {1440, 1080, 0.4f, 0.8415f}, {2340, 1080, 1, 1},
    };
    // Match 0 takes the width ratio and 1 the height ratio; between them the ratios are weighted
    // as powers. For 1440 x 1080 at 0.4 that is 0.75^0.6 * 1^0.4 = 0.8415. At 3840 x 2160 both
    // ratios are 2, so the match makes no difference.
    for (const auto& c : cases) {
        Screen::SetSize(c.width, c.height);
        GameObject& object = GetEngine().CreateObject("Canvas");
        auto& scaler = object.AddComponent<CanvasScaler>();
        scaler.SetScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler.SetReferenceResolution({1920, 1080});
        scaler.SetMatchWidthOrHeight(c.match);
        auto& canvas = object.AddComponent<Canvas>();
        EXPECT_NEAR(canvas.ScaleFactor(), c.factor, 1e-4f)
            << c.width << "x" << c.height << " match " << c.match;
        // The root canvas covers the screen in canvas units.
        Vector2 size = RectTransform::Of(object)->Size();
        // A 960 wide screen at factor 0.5 gives a canvas 1920 units wide; multiplied back, it must
        // return the screen's pixels to within half a pixel.
        EXPECT_NEAR(size.x * c.factor, static_cast<float>(c.width), 0.5f);
        EXPECT_NEAR(size.y * c.factor, static_cast<float>(c.height), 0.5f);
    }

    // One scaler through the same screens and settings answers each anew, and follows its reference.
    GameObject& object = GetEngine().CreateObject("Kept");
    auto& scaler = object.AddComponent<CanvasScaler>();
    scaler.SetScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1920, 1080});
    auto& canvas = object.AddComponent<Canvas>();
    // Here the canvas exists before the screen and the match change, so a factor kept from the
    // previous case would show up.
    for (const auto& c : cases) {
        Screen::SetSize(c.width, c.height);
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas.ScaleFactor(), c.factor, 1e-4f)
            << "kept, " << c.width << "x" << c.height << " match " << c.match;
    }
    // The last screen is 2340 wide: matched by width, half that width as the reference makes it 2.
    scaler.SetMatchWidthOrHeight(0);
    // 2340 / 1920 = 1.21875.
    EXPECT_NEAR(canvas.ScaleFactor(), 1.2188f, 1e-4f);
    scaler.SetReferenceResolution({1170, 1080});
    EXPECT_NEAR(canvas.ScaleFactor(), 2, 1e-4f);
}

}  // namespace
}  // namespace engine
