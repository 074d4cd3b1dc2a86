// The stages of the stand-in server's demo bundles, as a player's game reads them after the download:
// every level a stage of the fixture can choose must build from its bundles with enough findable items.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "assets/AssetBundleCache.h"
#include "bundler/Bundler.h"
#include "devserver/DemoDelivery.h"
#include "devserver/MasterFixture.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundleFile.h"
#include "engine/core/Engine.h"
#include "engine/world/SpriteRenderer.h"
#include "playerdata/UserManager.h"
#include "playerdata/assets/AssetBundleInfo.h"
#include "playerdata/assets/AssetBundleManifestInfo.h"
#include "playerdata/assets/AssetBundleSave.h"
#include "playerdata/testing/GameFixture.h"
#include "puzzle/PuzzleAssetBundle.h"
#include "puzzle/PuzzleBundleCache.h"
#include "puzzle/PuzzleServices.h"
#include "puzzle/StageBackground.h"

namespace {

using Json = nlohmann::json;

// Reads the whole table into a string before parsing. A missing or empty file gives an empty
// string, which the parser rejects by throwing, so the test fails instead of running on no rows.
Json FixtureFile(const std::string& name) {
    std::ifstream in(devserver::MasterFixture::DefaultTablesFolder() / name);
    return Json::parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// Builds the demo bundles in memory and enters them as already downloaded, so the tests load
// stages through the game's own bundle code without a server exchange.
class DemoStagesTest : public playerdata_testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        PuzzleBundleCache::RegisterTemplateComponents();
        puzzle::PuzzleServices::Bundles.Set(_bundles);
        for (const bundler::BuiltBundle& built : bundler::BuildFolder(devserver::DemoBundleSource())) {
            // Both halves of a finished download are filled in under the same bundle name: the
            // save's record with hash, checksum and dependencies, and the cache's decoded
            // contents.
            UserManager::Instance().AssetBundle->AddDownloadedAssetBundle(
                AssetBundleManifestInfo(built.ListFileName()),
                AssetBundleInfo(built.name, built.hash.ToString(), built.crc, built.dependency));
            Nimbel::AssetBundleCache::Instance().Add(
                built.name,
                engine::bundle::AssetBundle::FromContents(engine::bundle::BundleFile::Decode(built.bytes)));
        }
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the service slots are emptied while _bundles still exists,
        // since members are destroyed only after TearDown, and the base fixture goes last.
        puzzle::PuzzleServices::Slots().Reset();
        PuzzleBundleCache::UnregisterTemplateComponents();
        GameFixture::TearDown();
    }

    PuzzleBundleCache _bundles;
};

TEST_F(DemoStagesTest, EveryLevelAStageCanChooseHasTheStagesTargetsEachFoundByATapOnIt) {
    // A stage row names a spot, not a background, so this map joins the two tables.
    std::map<std::int32_t, std::int32_t> backgroundOfSpot;
    for (const Json& spot : FixtureFile("spot.json"))
        backgroundOfSpot[spot["id"].get<std::int32_t>()] = spot["background"].get<std::int32_t>();
    std::set<std::int32_t> puzzleItems;
    for (const Json& item : FixtureFile("puzzle_item.json"))
        puzzleItems.insert(item["id"].get<std::int32_t>());
    const Json texts = FixtureFile("text_en.json");

    // The largest target count asked of each level.
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> levels;
    for (const Json& stage : FixtureFile("spot_stage.json")) {
        // The lookup throws for a stage whose spot has no row, which fails the test at once.
        const std::int32_t background = backgroundOfSpot.at(stage["spot_id"].get<std::int32_t>());
        for (const Json& file : stage["file_ids"]) {
            // A new key starts at 0, and stages sharing a level keep the highest demand: target
            // counts of 5 and then 8 leave 8, and a later 6 changes nothing. Each level is thus
            // loaded once, against its hardest stage.
            std::int32_t& wanted = levels[{background, file.get<std::int32_t>()}];
            wanted = std::max(wanted, stage["target_count"].get<std::int32_t>());
        }
    }
    // Without this, an empty stage table would skip the loop below and pass with nothing checked.
    ASSERT_FALSE(levels.empty());

    for (const auto& [level, targetCount] : levels) {
        const auto [backgroundId, levelId] = level;
        SCOPED_TRACE(PuzzleAssetBundle::LevelName(backgroundId, levelId));
        PuzzleAssetBundle game;
        game.LoadAssetBundle(backgroundId, levelId, false);
        // Assertions that end the test guard the pointers used further down; the expectations let
        // the remaining items be checked after a failure.
        ASSERT_TRUE(game.BackgroundPrefab());
        ASSERT_TRUE(game.LevelPrefab());
        auto* background = engine::Engine::Instance()
                               .Instantiate(game.BackgroundPrefab()->Instantiate())
                               .GetComponent<StageBackground>();
        ASSERT_TRUE(background);
        EXPECT_EQ(background->SizeInPixel(), (engine::Vector2{1600, 900}));
        auto* layout = engine::Engine::Instance()
                           .Instantiate(game.LevelPrefab()->Instantiate())
                           .GetComponent<LevelLayout>();
        ASSERT_TRUE(layout);
        // More items than the target count are fine; fewer would leave a stage unable to fill its
        // list.
        ASSERT_GE(static_cast<std::int32_t>(layout->TargetItems().size()), targetCount);

        const engine::Bounds bounds = background->Bounds();
        // Made anew for each level, so an id may recur in different levels but not within one.
        std::set<std::int32_t> ids;
        std::vector<std::int32_t> hits;
        for (const auto& item : layout->TargetItems()) {
            ASSERT_TRUE(item);
            const std::int32_t id = item->ItemId();
            SCOPED_TRACE("item " + std::to_string(id));
            EXPECT_TRUE(ids.insert(id).second) << "twice in the level";
            EXPECT_TRUE(puzzleItems.contains(id)) << "no puzzle item row";
            EXPECT_TRUE(texts.contains("puzzle_item_name_" + std::to_string(id))) << "no name to ask for";
            // Drawn from the item pictures' bundle, where the player sees it.
            ASSERT_TRUE(item->SpriteRenderer());
            ASSERT_TRUE(item->SpriteRenderer()->GetSprite());
            EXPECT_EQ(item->SpriteRenderer()->GetSprite()->name, "item_" + std::to_string(id));
            EXPECT_GT(item->SpriteRenderer()->GetSprite()->rect.width, 0);
            const engine::Rect& rect = item->RectInCamera();
            EXPECT_GT(rect.width, 0);
            // Two opposite corners are enough, as both shapes are aligned to the axes: if these
            // lie inside, the whole rectangle does.
            EXPECT_TRUE(bounds.Contains({rect.xMin(), rect.yMin(), 0}) &&
                        bounds.Contains({rect.xMax(), rect.yMax(), 0}))
                << "outside the background";
            // A tap on it names it alone.
            layout->CollectHitItems(rect.Center(), hits);
            // Comparing the whole list catches a miss and an overlap alike: if items 12 and 15
            // both lie under the centre of 12, the two ids differ from the expected single 12. The
            // vector is shared by all items, so this also relies on each call replacing the
            // earlier hits.
            EXPECT_EQ(hits, std::vector<std::int32_t>{id});
        }
        // Comes after the last item check, since the layout and its sprites were made from this
        // object's bundles.
        game.Dispose();
    }
}

}  // namespace
