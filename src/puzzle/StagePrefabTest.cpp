#include "puzzle/StagePrefab.h"

#include <gtest/gtest.h>

#include "puzzle/LevelLayout.h"
#include "puzzle/testing/LevelBuilder.h"

namespace {

TEST(StagePrefabTest, ATemplateIsReadFromItsOwnTreeAndEachCopyIsFreshWithItsItems) {
    int builds = 0;
    auto prefab = StagePrefab::Create("Level1-1", [&builds] {
        ++builds;
        auto level = puzzle::testing::MakeRowOfItems(3, 7);
        // As a template builds it: the layout is there before its items.
        level->GetComponent<LevelLayout>()->SetTargetItems({});
        return level;
    });
    ASSERT_TRUE(prefab);
    EXPECT_EQ(prefab->Name(), "Level1-1");
    EXPECT_EQ(builds, 1);
    const auto& items = prefab->GetComponent<LevelLayout>()->TargetItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->ItemId(), 7);
    EXPECT_EQ(items[2]->ItemId(), 9);

    auto copy = prefab->Instantiate();
    ASSERT_TRUE(copy);
    EXPECT_EQ(builds, 2);
    EXPECT_NE(copy.get(), &prefab->Root());
    EXPECT_EQ(copy->GetComponent<LevelLayout>()->TargetItems().size(), 3u);

    EXPECT_EQ(StagePrefab::Create("none", [] { return std::unique_ptr<engine::GameObject>(); }), nullptr);
    EXPECT_EQ(StagePrefab::Create("none", nullptr), nullptr);
}

TEST(LevelLayoutTest, ATapHitsEveryRectangleHoldingItInLevelOrder) {
    // Item 1 at [0, 2) x [0, 1); item 2 over its right half at [1, 3) x [0, 2); item 3 apart.
    auto level = puzzle::testing::MakeLevel({{1, engine::Rect(0, 0, 2, 1), 1},
                                             {2, engine::Rect(1, 0, 2, 2), 2},
                                             {3, engine::Rect(5, 5, 1, 1), 3}});
    const auto& layout = *level->GetComponent<LevelLayout>();
    std::vector<int32_t> hits{99};
    const struct {
        engine::Vector2 point;
        std::vector<int32_t> hits;
    } cases[] = {
        {{0, 0}, {1}},           // the left and bottom edges are in
        {{1.5f, 0.5f}, {1, 2}},  // overlapping items in level order
        {{2, 0.5f}, {2}},        // item 1's right edge is out
        {{1.5f, 1}, {2}},        // item 1's top edge is out
        {{4, 4}, {}},            // nothing there
    };
    for (const auto& c : cases) {
        layout.CollectHitItems(c.point, hits);
        EXPECT_EQ(hits, c.hits) << c.point.x << ", " << c.point.y;
    }
}

TEST(LevelLayoutTest, ATapFollowsAnItemGivenNewDataAfterEarlierTaps) {
    auto level =
        puzzle::testing::MakeLevel({{1, engine::Rect(0, 0, 1, 1), 1}, {2, engine::Rect(3, 0, 1, 1), 2}});
    const auto& layout = *level->GetComponent<LevelLayout>();
    std::vector<int32_t> hits;
    layout.CollectHitItems({0.5f, 0.5f}, hits);
    EXPECT_EQ(hits, std::vector<int32_t>{1});

    // Item 1 re-authored as item 5 over item 2: the old place is empty, the new one holds both.
    auto* first = layout.TargetItems()[0].Get();
    first->SetData(5, first->SpriteRenderer(), engine::Rect(3, 0, 2, 2));
    layout.CollectHitItems({0.5f, 0.5f}, hits);
    EXPECT_TRUE(hits.empty());
    layout.CollectHitItems({3.5f, 0.5f}, hits);
    EXPECT_EQ(hits, (std::vector<int32_t>{5, 2}));

    // A new list of items replaces the old one whole.
    auto other = puzzle::testing::MakeRowOfItems(2, 8);
    auto& replaced = *level->GetComponent<LevelLayout>();
    replaced.SetTargetItems(other->GetComponent<LevelLayout>()->TargetItems());
    layout.CollectHitItems({1.5f, 0.5f}, hits);
    EXPECT_EQ(hits, std::vector<int32_t>{9});
}

}  // namespace
