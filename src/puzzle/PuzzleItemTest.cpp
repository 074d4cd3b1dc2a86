/*
 * Puts items and a background into a test scene and reads the results back from the engine's
 * renderer, mask, material and transform. The item tests build a one-item level, start and finish
 * its hint, and step frames to follow the glow. The background test needs no level: it sets a
 * sprite and a camera record by hand and checks what the component reports.
 */
#include "puzzle/PuzzleItem.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/TweenManager.h"
#include "engine/world/Material.h"
#include "engine/world/SpriteMask.h"
#include "engine/world/SpriteRenderer.h"
#include "puzzle/StageBackground.h"
#include "puzzle/testing/LevelBuilder.h"

namespace {

class PuzzleItemTest : public engine::testing::EngineFixture {
protected:
    // A level of one item with sorting order 7, put into the scene.
    Tarka::PuzzleItem& Instantiate() {
        // The item has id 42, a rectangle at (1, 2) that is 0.5 wide and 0.25 high, and sorting
        // order 7.
        auto& level =
            GetEngine().Instantiate(puzzle::testing::MakeLevel({{42, engine::Rect(1, 2, 0.5f, 0.25f), 7}}));
        return *level.GetComponentInChildren<Tarka::PuzzleItem>();
    }
    // Reads the material value that SetBrightness writes, so the glow is checked where it is
    // drawn.
    static float Brightness(Tarka::PuzzleItem& item) {
        return item.SpriteRenderer()->GetMaterial()->GetFloat(Tarka::PuzzleItem::BrightnessPropertyId());
    }
};

TEST_F(PuzzleItemTest, AnItemSitsOnItsRectangleAtItsOwnOrderWithASofterMask) {
    Tarka::PuzzleItem& item = Instantiate();
    EXPECT_EQ(item.ItemId(), 42);
    EXPECT_EQ(item.RectInCamera(), engine::Rect(1, 2, 0.5f, 0.25f));
    // The object sits at the centre of the rectangle: 1 + 0.5 / 2 = 1.25 and 2 + 0.25 / 2 = 2.125.
    EXPECT_EQ(item.GetTransform().Position(), engine::Vector3(1.25f, 2.125f, 0));
    EXPECT_EQ(item.SpriteRenderer()->SortingOrder(), 7);
    EXPECT_FLOAT_EQ(item.GetGameObject().GetComponent<engine::SpriteMask>()->AlphaCutoff(), 0.35f);
}

TEST_F(PuzzleItemTest, AHintGlowsInFrontUntilItIsFinishedAndARestartKeepsOneGlow) {
    Tarka::PuzzleItem& item = Instantiate();
    item.StartHint();
    item.StartHint();
    // The second StartHint has killed the first tween, so one is left and not two.
    EXPECT_EQ(engine::TweenManager::Instance().ActiveCount(), 1u);
    EXPECT_EQ(item.SpriteRenderer()->SortingOrder(), 30000);
    EXPECT_EQ(item.SpriteRenderer()->MaskInteraction(), engine::SpriteMaskInteraction::None);

    // The glow climbs to 0.5 in a quarter second and comes back down: a yo-yo without end.
    RunFrames(15);
    // The limits leave some room because a frame need not fall exactly on the turning point of the
    // curve.
    EXPECT_GT(Brightness(item), 0.45f);
    RunFrames(15);
    EXPECT_LT(Brightness(item), 0.05f);
    RunFrames(600);
    // 600 frames are 40 more half periods of 15 frames, so a glow with an end would have stopped
    // by now.
    EXPECT_TRUE(item.IsHinting());

    item.FinishHint();
    EXPECT_FALSE(item.IsHinting());
    EXPECT_EQ(Brightness(item), 0.0f);
    // Back to the item's own order, which the hint never overwrote.
    EXPECT_EQ(item.SpriteRenderer()->SortingOrder(), 7);
    EXPECT_EQ(item.SpriteRenderer()->MaskInteraction(), engine::SpriteMaskInteraction::VisibleInsideMask);
    RunFrames(20);
    EXPECT_EQ(Brightness(item), 0.0f);  // the killed glow moves no more
}

TEST_F(PuzzleItemTest, ABackgroundGivesItsPictureBoxAndPixelSize) {
    auto& root = GetEngine().CreateObject("1");
    auto& renderer = root.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(engine::Sprite::Make("bg_1", 1600, 900));
    auto& background = root.AddComponent<StageBackground>();
    // Without a renderer the size is zero.
    EXPECT_EQ(background.SizeInPixel(), engine::Vector2());
    background.SetRenderer(&renderer);
    EXPECT_EQ(background.SizeInPixel(), engine::Vector2(1600, 900));
    // 1600 by 900 pixels make 16 by 9 world units, so 100 pixels to a unit, and a flat sprite has
    // no depth.
    EXPECT_EQ(background.Bounds().Size(), engine::Vector3(16, 9, 0));
    EXPECT_EQ(background.Bounds().center, engine::Vector3());

    TarkaAssets::StageCameraInfo info;
    info.position = {0, 0, -10};
    info.rotation = engine::Quaternion::Euler(30, 0, 0);
    info.fov = 40;
    info.exposure = 1.5f;
    info.IsDirectionalLight = true;
    background.UpdateByCameraInfo(info);
    EXPECT_EQ(background.CameraPosition(), engine::Vector3(0, 0, -10));
    // The angle has been through a quaternion and back, so it is compared with a tolerance.
    EXPECT_NEAR(background.CameraRotation().x, 30, 1e-3);
    EXPECT_EQ(background.FieldOfView(), 40);
    EXPECT_EQ(background.Exposure(), 1.5f);
    EXPECT_TRUE(background.IsDirectionalLight());
}

}  // namespace
