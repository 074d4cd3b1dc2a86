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

}  // namespace
