/*
 * Exercises the shared helpers against a master data fixture and live engine objects. Item tests
 * install their own item table, random tests seed the generator and reset it afterwards, and the
 * engine tests run frames where a result needs time to appear.
 */
#include "app/toolkit/ExtensionMethod.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "app/stack/TouchBlocker.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "engine/world/NavMeshAgent.h"
#include "masterdata/testing/MasterDataFixture.h"

namespace Nimbel {
namespace {

using ExtensionMethodTest = masterdata::testing::MasterDataFixture;

TEST_F(ExtensionMethodTest, ItemsComeFromMasterRows) {
    auto row = std::make_shared<const ItemMaster>(11, static_cast<int32_t>(ItemType::Booster), 3);
    EXPECT_EQ(ExtensionMethod::ToItemData(row, 5), ItemData(ItemType::Booster, 3, 5));
    EXPECT_EQ(ExtensionMethod::ToItemData(nullptr, 5), ItemData::Empty);

    // Replaces the item table that CreateRequiredItemList reads through the MasterData instance,
    // so it must be in place before the call.
    Tarka::Setting::MasterData::Instance().Master().Item =
        std::make_shared<const Tarka::Setting::Datatable<ItemMaster>>(
            Tarka::Setting::Datatable<ItemMaster>::RowList{row,
                                                           std::make_shared<const ItemMaster>(12, 5, 8)});
    // Three ids meet two amounts: 12 is found, 99 has no row, and 11 is left out although its row
    // exists, because no third amount goes with it.
    auto quest = std::make_shared<const QuestMaster>(1, 0, 0, std::vector<int32_t>{12, 99, 11},
                                                     std::vector<int32_t>{2, 4}, 0, 0, 0, 0);
    // As long as the shorter list; an id without a row gives the empty item.
    EXPECT_EQ(ExtensionMethod::CreateRequiredItemList(quest),
              (std::vector<ItemData>{ItemData(ItemType::Material, 8, 2), ItemData::Empty}));
    EXPECT_TRUE(ExtensionMethod::CreateRequiredItemList(nullptr).empty());
}

TEST_F(ExtensionMethodTest, RandomPicksKeepEveryElementOnce) {
    // A fixed seed makes the draws below the same in each run.
    engine::Random::InitState(77);
    const std::vector<int32_t> source{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int32_t> shuffled = ExtensionMethod::Shuffle(source);
    std::vector<int32_t> sorted = shuffled;
    // Sorting takes the order away, so equality shows that no element was lost or doubled.
    std::ranges::sort(sorted);
    EXPECT_EQ(sorted, source);
    // Each call draws a new order.
    bool changed = false;
    // A new shuffle can repeat an order by chance, so up to five are tried before the test fails.
    for (int i = 0; i < 5 && !changed; ++i) changed = ExtensionMethod::Shuffle(source) != shuffled;
    EXPECT_TRUE(changed);

    EXPECT_EQ(ExtensionMethod::TakeRandom(source, 3).size(), 3u);
    // Asking for three of two elements must return both and not pad the result.
    std::vector<int32_t> both = ExtensionMethod::TakeRandom(std::vector<int32_t>{4, 9}, 3);
    std::ranges::sort(both);
    EXPECT_EQ(both, (std::vector<int32_t>{4, 9}));

    // An empty source gives the value-initialized element, 0 for an integer and null for a shared
    // pointer.
    EXPECT_EQ(ExtensionMethod::Random(std::vector<int32_t>{}), 0);
    EXPECT_EQ(ExtensionMethod::Random(std::vector<std::shared_ptr<const ItemMaster>>{}), nullptr);
    int32_t one = ExtensionMethod::Random(source);
    EXPECT_TRUE(one >= 1 && one <= 8);

    auto a = std::make_shared<int>(1);
    EXPECT_EQ(ExtensionMethod::NotNull(std::vector<std::shared_ptr<int>>{nullptr, a, nullptr}),
              (std::vector<std::shared_ptr<int>>{a}));
    // The generator is static and outlives this test, so the fixed seed is not left behind.
    engine::Random::Reset();
}

TEST_F(ExtensionMethodTest, NumbersVectorsAndChildren) {
    engine::GameObject& root = GetEngine().CreateObject("Root");
    auto& label = root.AddComponent<engine::Text>();
    // The cases cover two separators, a minus sign and a number too short to be grouped.
    const std::pair<int32_t, const char*> numbers[] = {
        {1234567, "1,234,567"}, {-1234, "-1,234"}, {999, "999"}};
    for (auto [n, text] : numbers) {
        ExtensionMethod::SetNumber(label, n);
        EXPECT_EQ(label.GetText(), text);
    }

    // Both parts have the size 120 * sin(45 degrees), about 84.85; the negative x shows that the
    // turn is counter-clockwise.
    engine::Vector2 turned = ExtensionMethod::Rotate({0, 120}, std::numbers::pi_v<float> / 4);
    EXPECT_NEAR(turned.x, -84.852814f, 1e-4f);
    EXPECT_NEAR(turned.y, 84.852814f, 1e-4f);

    GetEngine().CreateObject("A", &root.GetTransform());
    GetEngine().CreateObject("B", &root.GetTransform());
    ExtensionMethod::DestroyAllChildren(root.GetTransform());
    // The children are counted only after a frame has run, which gives the engine time to carry
    // out the destruction.
    RunFrames(1);
    EXPECT_EQ(root.GetTransform().ChildCount(), 0u);
}

TEST_F(ExtensionMethodTest, TheTouchBlockerOfADialogBecomesOneShot) {
    engine::GameObject& dialog = GetEngine().CreateObject("Dialog");
    EXPECT_EQ(ExtensionMethod::GetTouchBlocker(dialog), nullptr);
    // The blocker sits on a child, so finding it from the dialog shows that the search goes below
    // the object itself.
    auto& blocker = GetEngine().CreateObject("Back", &dialog.GetTransform()).AddComponent<UI::TouchBlocker>();
    EXPECT_EQ(ExtensionMethod::GetTouchBlocker(dialog), &blocker);
    EXPECT_TRUE(blocker.OneShot);
}

TEST_F(ExtensionMethodTest, AnAgentArrivesOnceItsPathIsWalked) {
    engine::GameObject& walker = GetEngine().CreateObject("Walker");
    auto& agent = walker.AddComponent<engine::NavMeshAgent>();
    agent.SetSpeed(60);
    // The agent should halt half a unit before the target, and arrival is measured against that
    // distance instead of zero.
    agent.SetStoppingDistance(0.5f);
    ASSERT_TRUE(agent.SetDestination({3, 0, 0}));
    EXPECT_FALSE(ExtensionMethod::IsArrivedAtDestination(agent));  // the path is still pending
    RunFrames(1);
    // The walk is still under way after one frame, so having a path is not enough to count as
    // arrived.
    EXPECT_FALSE(ExtensionMethod::IsArrivedAtDestination(agent));
    RunFrames(10);
    EXPECT_TRUE(ExtensionMethod::IsArrivedAtDestination(agent));
}

}  // namespace
}  // namespace Nimbel
