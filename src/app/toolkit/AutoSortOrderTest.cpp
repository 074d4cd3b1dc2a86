/*
 * Checks the height formulas on plain numbers, then attaches the sorting components to objects,
 * moves them and runs frames to see when the result follows. The sorting order is first written on
 * a frame, while the depth is already written as the component is added.
 */
#include "app/toolkit/AutoSortOrder.h"

#include <gtest/gtest.h>

#include "app/toolkit/AutoSortZ.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "engine/world/SpriteRenderer.h"

namespace Nimbel {
namespace {

using AutoSortOrderTest = engine::testing::EngineFixture;

TEST_F(AutoSortOrderTest, OrdersAndDepthsFromHeight) {
    struct Case {
        int32_t offset;
        float y;
        int32_t order;
    };
    const Case cases[] = {
        {10, 0.0019f, 10}, {0, -0.5f, 250}, {0, 1.25f, -625}, {0, -0.0019f, 0}, {3, 2, -997}};
    // The scaled height is truncated before it is subtracted: 0.0019 * 500 = 0.95 counts as 0, on
    // either side of zero.
    for (const Case& c : cases) EXPECT_EQ(AutoSortOrder::CalcSortOrder(c.offset, c.y), c.order) << c.y;
    EXPECT_FLOAT_EQ(AutoSortZ::CalcZOrder(0, 2.5f), 52.5f);
    EXPECT_FLOAT_EQ(AutoSortZ::CalcZOrder(-60, 1), -9);
}

TEST_F(AutoSortOrderTest, TheOrderFollowsAMovingObjectOnlyWhileCheckedEveryFrame) {
    engine::GameObject& tile = GetEngine().CreateObject("Tile");
    tile.GetTransform().SetPosition({0, 0.5f, 0});
    auto& renderer = tile.AddComponent<engine::SpriteRenderer>();
    auto& sort = tile.AddComponent<AutoSortOrder>(5, false);
    EXPECT_FALSE(sort.IsStepRunning());
    RunFrames(1);
    EXPECT_EQ(renderer.SortingOrder(), 5 - 250);

    tile.GetTransform().SetPosition({0, 1, 0});
    RunFrames(2);
    EXPECT_EQ(renderer.SortingOrder(), 5 - 250);
    sort.SetIsCheckEveryFrame(true);
    sort.SetIsCheckEveryFrame(true);  // one step, however often it is asked for
    // The move came before the step started, but the transform is still flagged as changed, so the
    // first checked frame catches up.
    RunFrames(1);
    EXPECT_EQ(renderer.SortingOrder(), 5 - 500);

    sort.SetSortOffset(0);
    EXPECT_EQ(renderer.SortingOrder(), -500);
    sort.SetIsCheckEveryFrame(false);
    EXPECT_FALSE(sort.IsStepRunning());
    tile.GetTransform().SetPosition({0, -1, 0});
    // Height -1 would give an order of 500; with the step stopped the old one remains.
    RunFrames(2);
    EXPECT_EQ(renderer.SortingOrder(), -500);
}

TEST_F(AutoSortOrderTest, TheDepthIsSetAtWakeAndFollowsWhileChecked) {
    engine::GameObject& house = GetEngine().CreateObject("House");
    house.GetTransform().SetPosition({3, 2, 0});
    house.AddComponent<AutoSortZ>(10, true);
    // No frame has run yet: 2 + 10 + 50 = 62.
    EXPECT_FLOAT_EQ(house.GetTransform().Position().z, 62);
    house.GetTransform().SetPosition({3, -1, 0});
    RunFrames(1);
    EXPECT_FLOAT_EQ(house.GetTransform().Position().z, 59);
    EXPECT_FLOAT_EQ(house.GetTransform().Position().x, 3);

    engine::GameObject& still = GetEngine().CreateObject("Still");
    still.GetTransform().SetPosition({0, 1, 0});
    still.AddComponent<AutoSortZ>(0, false);
    still.GetTransform().SetPosition({0, 4, 0});
    RunFrames(2);
    EXPECT_FLOAT_EQ(still.GetTransform().Position().z, 0);  // moved after the wake, not checked
}

}  // namespace
}  // namespace Nimbel
