/*
 * Checks the two light windows, one on a world-space sprite and one inside a UI image. The tests
 * send touches and drags, let frames pass where a flight has to progress, and then compare the
 * bounds, the flags and the vectors given to the material.
 */
#include "app/guide/BackgroundMask.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/guide/ScreenMask.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/Texture2D.h"

namespace {

using engine::Vector2;
using engine::Vector4;

// Builds a 100 by 60 background with a 2 unit window. Each test gets its own fixture, so a window
// moved in one test does not carry over to the next.
class BackgroundMaskTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject& object = GetEngine().CreateObject("Light");
        // The renderer is added first because BackgroundMask::Awake looks for one on the same
        // object.
        renderer = &object.AddComponent<engine::SpriteRenderer>();
        mask = &object.AddComponent<BackgroundMask>();
        // The window's side has to be known before SetSize, which derives the scale and the bounds
        // from it.
        mask->SetMaskSize(2);
        mask->SetSize({100, 60});
    }
    Vector2 Centre() const { return {mask->WindowBounds().center.x, mask->WindowBounds().center.y}; }

    engine::SpriteRenderer* renderer = nullptr;
    BackgroundMask* mask = nullptr;
};

TEST_F(BackgroundMaskTest, TheQuadCoversTheBackgroundAndTheShaderGetsTheWindow) {
    EXPECT_EQ(renderer->SortingOrder(), 10000);
    EXPECT_TRUE(renderer->HasOwnMaterial());
    EXPECT_EQ(mask->GetMaterial(), renderer->GetMaterial());
    EXPECT_EQ(mask->GetTransform().LocalScale(), engine::Vector3(100, 60, 1));
    // A quarter of 100 by 60, counted from the quad's centre at the origin; the window reaches 1
    // unit from there to each side.
    EXPECT_EQ(Centre(), Vector2(25, 15));
    EXPECT_EQ(mask->ScopeMin(), Vector2(24, 14));
    EXPECT_EQ(mask->ScopeMax(), Vector2(26, 16));
    Vector4 scale = mask->GetMaterial()->GetVector("_MaskScale");
    EXPECT_FLOAT_EQ(scale.x, 0.02f);
    EXPECT_FLOAT_EQ(scale.y, 2 / 60.0f);
    // The window's lower-left corner (24, 14) on the quad centred at the origin: 0.74 and 44 / 60 of the
    // way across, over the window's share.
    Vector4 position = mask->GetMaterial()->GetVector("_MaskPosition");
    EXPECT_NEAR(position.x, -0.74f / 0.02f, 1e-3f);
    EXPECT_NEAR(position.y, -(44 / 60.0f) / (2 / 60.0f), 1e-3f);
}

// The window spans 24 to 26 across, so a touch at 25.5 is inside and sets no flag. The drag then
// adds its delta to the centre (25, 15).
TEST_F(BackgroundMaskTest, ATouchInsideMovesTheLightByTheFingersMovement) {
    mask->BeginTouch({25.5f, 15});
    EXPECT_FALSE(mask->IsMoving());
    EXPECT_FALSE(mask->IsInterpolating());
    mask->Drag({26.5f, 15.5f}, {1, 0.5f});
    EXPECT_EQ(Centre(), Vector2(26, 15.5f));
    // Further frames change nothing, since Update returns at once when no flight is on.
    RunFrames(3);
    EXPECT_EQ(Centre(), Vector2(26, 15.5f));
}

TEST_F(BackgroundMaskTest, ATouchOutsideFliesTheLightToTheFingerThenItFollows) {
    const Vector2 finger{35, 15};
    mask->BeginTouch(finger);
    EXPECT_TRUE(mask->IsMoving());
    EXPECT_TRUE(mask->IsInterpolating());
    int frames = 0;
    Vector2 last = Centre();
    // Each frame leaves 11/12 of the distance, so shrinking the 10 units between centre and finger
    // to 1.1 takes about 26 frames. The cap only keeps the loop finite.
    while (mask->IsInterpolating() && frames < 300) {
        EXPECT_TRUE(mask->IsNeedInterpolate(finger));
        RunFrames(1);
        ++frames;
        // Each frame covers dt x 5 of the way that is left.
        EXPECT_NEAR(Centre().x - last.x, (finger.x - last.x) * (5 / 60.0f), 1e-3f);
        last = Centre();
    }
    // It stops in the first frame that brings the finger within 0.1 of the window.
    EXPECT_FALSE(mask->IsNeedInterpolate(finger));
    // The window stops short of the finger, with its right edge at most 0.1 away; the extra 1e-4
    // allows for rounding.
    EXPECT_GT(mask->ScopeMax().x, finger.x - 0.1f - 1e-4f);
    EXPECT_LT(frames, 300);

    // The flight is over but the touch is not, so this drag shifts the window by its delta.
    mask->Drag({36, 15}, {1, 0});
    EXPECT_NEAR(Centre().x, last.x + 1, 1e-4f);
    mask->EndTouch();
    EXPECT_FALSE(mask->IsMoving());
}

TEST_F(BackgroundMaskTest, TheScreenLightWorksInTheImagesUnits) {
    auto& canvas = GetEngine().CreateObject("Canvas").AddComponent<engine::Canvas>();
    auto tree = std::make_unique<engine::GameObject>("Screen");
    engine::RectTransform::Ensure(*tree).SetSizeDelta({800, 600});
    auto& image = tree->AddComponent<engine::Image>();
    auto material = std::make_shared<engine::Material>("UI/LightMask");
    material->SetTexture("_LightMask", std::make_shared<engine::Texture2D>(256, 256));
    image.SetMaterial(material);
    auto& light = tree->AddComponent<ScreenMask>();
    // Awake works out the scale and bounds from the mask size, so it is set before the tree is
    // instantiated.
    light.SetMaskSize({200, 200});
    GetEngine().Instantiate(std::move(tree), &canvas.GetTransform());

    EXPECT_EQ(light.ScopeMin(), Vector2(300, 200));
    EXPECT_EQ(light.ScopeMax(), Vector2(500, 400));
    Vector4 scale = material->GetVector("_MaskScale");
    // 200 of 800 across and 200 of 600 up; the 256 pixel texture has no effect on the result.
    EXPECT_FLOAT_EQ(scale.x, 0.25f);
    EXPECT_FLOAT_EQ(scale.y, 1 / 3.0f);
    Vector4 position = material->GetVector("_MaskPosition");
    // The corner (300, 200) lies 0.375 and 1/3 of the way across the image; divided by the shares
    // 0.25 and 1/3, that gives 1.5 and 1.
    EXPECT_FLOAT_EQ(position.x, -1.5f);
    EXPECT_FLOAT_EQ(position.y, -1.0f);

    // Outside the window it flies there; arrival counts within the square root of 15.
    light.BeginTouch({700, 300});
    EXPECT_TRUE(light.IsInterpolating());
    ASSERT_TRUE(RunUntil([&] { return !light.IsInterpolating(); }, 300));
    EXPECT_FALSE(light.IsNeedInterpolate({700, 300}));
    // A drag near the window moves it by the movement; one far from it sends it flying again.
    float x = light.WindowBounds().center.x;
    // The flight ends with the window's right edge near 703, so a finger at 702 is inside it and
    // the drag counts as movement.
    light.Drag({702, 300}, {2, 0});
    EXPECT_FLOAT_EQ(light.WindowBounds().center.x, x + 2);
    // The left edge is now near 505, about 405 units from the finger, so Drag sets a new target
    // and ignores the delta.
    light.Drag({100, 300}, {-602, 0});
    EXPECT_TRUE(light.IsInterpolating());
    light.EndTouch();
    EXPECT_FALSE(light.IsInterpolating());
    EXPECT_FALSE(light.IsMoving());
}

}  // namespace
