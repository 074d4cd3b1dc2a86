/*
 * Checks which bundles a game holds, in what order, and that each hold is given back once, using a
 * counting cache in place of the real one. It also loads the stages shipped with the app, which
 * must leave that cache untouched, and feeds the template reader trees with missing or malformed
 * parts. The fixture registers the counting cache before each test and clears the service slots
 * afterwards, so no later test meets a destroyed one.
 */
#include "puzzle/PuzzleAssetBundle.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/world/SpriteRenderer.h"
#include "playerdata/UserManager.h"
#include "playerdata/assets/AssetBundleInfo.h"
#include "playerdata/assets/AssetBundleManifestInfo.h"
#include "playerdata/assets/AssetBundleSave.h"
#include "playerdata/testing/GameFixture.h"
#include "puzzle/PuzzleServices.h"
#include "puzzle/StageBackground.h"
#include "puzzle/StageTemplate.h"
#include "puzzle/testing/LevelBuilder.h"

namespace {

// A bundle cache that counts the holds on each bundle and the loads from the device.
struct CountingBundles final : puzzle::IPuzzleBundles {
    // An entry stays at zero after its last release, which stands for a bundle still in memory but
    // held by nobody.
    std::map<std::string, int> holds;
    std::vector<std::string> loads;
    std::vector<std::string> templates;

    std::function<void()> Retain(const AssetBundleInfo& bundle) override {
        const std::string name = *bundle.name;
        // This must be asked before the increment, which would itself create the entry and hide
        // the load.
        if (!holds.contains(name)) loads.push_back(name);
        ++holds[name];
        // The release function points back at this cache, so the cache has to outlive every game
        // that holds a bundle from it.
        return [this, name] { --holds[name]; };
    }
    std::shared_ptr<const StagePrefab> LoadTemplate(const std::string& bundleName,
                                                    const std::string& templateName) override {
        templates.push_back(bundleName + ":" + templateName);
        // Level templates get a row of three items, the count the download test expects; a
        // background is a bare object.
        if (!templateName.starts_with("Level"))
            return StagePrefab::Create(templateName,
                                       [] { return std::make_unique<engine::GameObject>("bg"); });
        return StagePrefab::Create(templateName, [] { return puzzle::testing::MakeRowOfItems(3); });
    }
};

class PuzzleAssetBundleTest : public playerdata_testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        puzzle::PuzzleServices::Bundles.Set(bundles);
    }
    void TearDown() override {
        puzzle::PuzzleServices::Slots().Reset();
        GameFixture::TearDown();
    }
    static void Downloaded(const std::string& name, std::vector<std::string> dependencies = {}) {
        // Once recorded as downloaded, the bundle and its dependencies can be listed for a game.
        UserManager::Instance().AssetBundle->AddDownloadedAssetBundle(
            AssetBundleManifestInfo(name + "-aa-1"), AssetBundleInfo(name, "aa", 1, std::move(dependencies)));
    }
    CountingBundles bundles;
};

TEST_F(PuzzleAssetBundleTest, ADownloadedStageHoldsItsTwoBundlesAndTheirSharedDependencyOnce) {
    Downloaded("spot_background_12", {"spot_puzzleitems_0"});
    Downloaded("spot_levellayout_12", {"spot_puzzleitems_0"});
    Downloaded("spot_puzzleitems_0");
    // The existing entry also keeps this bundle out of the loads expected below.
    bundles.holds["spot_puzzleitems_0"] = 1;  // in memory from an earlier game

    {
        PuzzleAssetBundle game;
        game.LoadAssetBundle(12, 3, false);
        // Each bundle is followed by its dependencies. The level bundle names the shared one
        // again, but it is held already and not repeated.
        EXPECT_EQ(
            game.UsingAssetBundleNames(),
            (std::vector<std::string>{"spot_background_12", "spot_puzzleitems_0", "spot_levellayout_12"}));
        EXPECT_EQ(bundles.loads, (std::vector<std::string>{"spot_background_12", "spot_levellayout_12"}));
        // Both templates are asked for only under their own bundles, the background first.
        EXPECT_EQ(bundles.templates,
                  (std::vector<std::string>{"spot_background_12:12", "spot_levellayout_12:Level12-3"}));
        EXPECT_EQ(game.BackgroundPrefab()->Name(), "12");
        EXPECT_EQ(game.GetPuzzleTargetList().size(), 3u);
        // One hold from the earlier game plus one from this game, although two of its bundles
        // depend on it.
        EXPECT_EQ(bundles.holds["spot_puzzleitems_0"], 2);

        game.Dispose();
        game.Dispose();  // a hold is given back once
        EXPECT_EQ(bundles.holds["spot_puzzleitems_0"], 1);
        EXPECT_EQ(bundles.holds["spot_background_12"], 0);
        // Disposing gives back the holds but keeps the record of their names.
        EXPECT_EQ(game.UsingAssetBundleNames().size(), 3u);
    }
    EXPECT_EQ(bundles.holds["spot_puzzleitems_0"], 1);  // and not again when the game ends
}

TEST_F(PuzzleAssetBundleTest, TheTutorialsStagesShipWithTheAppAndHoldNoBundle) {
    PuzzleAssetBundle game;
    // The fixture has registered a cache, so it is the last argument alone that sends the load to
    // the shipped stages.
    game.LoadAssetBundle(1, 2, true);
    EXPECT_TRUE(game.UsingAssetBundleNames().empty());
    EXPECT_TRUE(bundles.templates.empty());
    ASSERT_TRUE(game.LevelPrefab());
    EXPECT_EQ(game.LevelPrefab()->Name(), "Level1-2");
    // Level 2 of the shipped room asks for six of its things, in their authored order.
    std::vector<std::int32_t> ids;
    for (const auto& item : game.GetPuzzleTargetList()) ids.push_back(item->ItemId());
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 3, 5, 7, 9, 12}));
    const auto* background = game.BackgroundPrefab()->GetComponent<StageBackground>();
    ASSERT_TRUE(background);
    const engine::Vector2 pixels = background->SizeInPixel();
    EXPECT_GT(pixels.x, 0);
    // 100 pixels a unit, centred on the origin.
    const engine::Bounds box = background->Bounds();
    // A picture 1000 pixels wide, for example, would have to measure 10 units.
    EXPECT_NEAR(box.Size().x, pixels.x / 100, 1e-3);
    EXPECT_NEAR(box.center.x, 0, 1e-3);
    EXPECT_FLOAT_EQ(background->FieldOfView(), 60);

    // Each copy for the scene is a fresh tree with its items.
    auto copy = game.LevelPrefab()->Instantiate();
    EXPECT_EQ(copy->GetComponent<LevelLayout>()->TargetItems().size(), 6u);

    PuzzleAssetBundle missing;
    // No stage 99 is shipped. The load still returns normally, with a null prefab and an empty
    // item list that callers can walk.
    missing.LoadAssetBundle(99, 1, true);
    EXPECT_FALSE(missing.LevelPrefab());
    EXPECT_TRUE(missing.GetPuzzleTargetList().empty());
}

TEST(StageTemplateTest, ATreeWithoutALayoutHasNoItemsAndATextThatIsNoTreeIsNoTemplate) {
    const auto plain =
        StageTemplate::FromJson("x", R"({"name": "x", "children": [{"name": "a"}]})", "Tutorial");
    ASSERT_TRUE(plain);
    // A node needs no components to count: the tree is built with its one child, and only the
    // layout lookup comes back null.
    EXPECT_EQ(plain->Root().GetTransform().ChildCount(), 1);
    EXPECT_EQ(plain->GetComponent<LevelLayout>(), nullptr);
    // The first text is valid JSON but an array rather than an object; the second breaks off. Both
    // give null.
    EXPECT_FALSE(StageTemplate::FromJson("x", "[1, 2]", "Tutorial"));
    EXPECT_FALSE(StageTemplate::FromJson("x", "{", "Tutorial"));
    // A picture outside the resources folder is not looked for.
    const auto outside = StageTemplate::FromJson(
        "x", R"({"components": [{"type": "SpriteRenderer", "sprite": "../../etc/passwd"}]})", "Tutorial");
    ASSERT_TRUE(outside);
    // The template and its renderer are still built; the sprite is there too, but with a rectangle
    // of no width.
    EXPECT_EQ(outside->Root().GetComponent<engine::SpriteRenderer>()->GetSprite()->rect.width, 0);
}

}  // namespace
