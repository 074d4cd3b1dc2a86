/*
 * Builds the home town from its scene data and watches one resident walk in it. SetUp fills the
 * asset bundle cache first, because a character without a bundle is left out of the ground. The
 * test then adds characters, starts navigation at location 1 and compares positions before and
 * after a run of frames.
 */
#include "town/map/TownScene.h"

#include <gtest/gtest.h>

#include <string>

#include "bundler/Bundler.h"
#include "devserver/DemoDelivery.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundleFile.h"
#include "town/testing/TownObjectsFixture.h"

namespace {

// The home town as the program builds it, with the residents' bundles that the stand-in server serves.
class TownSceneTest : public town::testing::TownObjectsFixture {
protected:
    void SetUp() override {
        TownObjectsFixture::SetUp();
        for (const bundler::BuiltBundle& built : bundler::BuildFolder(devserver::DemoBundleSource())) {
            // Calling rfind with position 0 is a prefix test: only names that begin with
            // "map_character_" match, and the shared "base_material" bundle is let in beside them.
            if (built.name != "base_material" && built.name.rfind("map_character_", 0) != 0) continue;
            Nimbel::AssetBundleCache::Instance().Add(
                built.name,
                engine::bundle::AssetBundle::FromContents(engine::bundle::BundleFile::Decode(built.bytes)));
        }
    }
};

TEST_F(TownSceneTest, TheHomeTownsResidentsWalkFromTheLocationLastPlayed) {
    const TownSceneData& home = TownSceneData::Home();
    const TownScene::Built town = TownScene::Build(home, {});
    RunFrames(1);
    ASSERT_TRUE(town.characterGround);
    ASSERT_TRUE(town.building);
    HomeCharacterGround& ground = *town.characterGround;
    ground.AddCharacter(1);
    ground.AddCharacter(42);  // no bundle: left out
    ASSERT_EQ(ground.Characters().size(), 1u);
    EXPECT_FLOAT_EQ(ground.Characters()[0]->MoveSpeed(), 0.6f) << "the bundled model's setting";

    // The resident starts near one of location 1's way points.
    ground.StartNavigation(1);
    const auto& walking = ground.Navigation()->MovingCharacters();
    ASSERT_EQ(walking.size(), 1u);
    const engine::Vector3 start = walking[0]->CurrentPosition();
    bool nearLocation = false;
    for (const auto& position : home.mapPositions) {
        const TownSceneData::WayPoint& point = home.wayPoints[position.wayPoint];
        // Each map position names its way point by index. Squared distances are compared, so no
        // root is needed, and the small 1e-4 allows for float rounding at the very edge of the
        // radius.
        const float dx = start.x - point.position.x;
        const float dy = start.y - point.position.y;
        nearLocation = nearLocation ||
                       (position.locationId == 1 && dx * dx + dy * dy <= point.radius * point.radius + 1e-4f);
    }
    EXPECT_TRUE(nearLocation) << start.x << ", " << start.y;

    // Residents move over the frames and keep to the town.
    const engine::Vector3 before = walking[0]->CurrentPosition();
    // 120 frames are two seconds at 60 frames a second, at most about 1.2 units of path at speed
    // 0.6.
    RunFrames(120);
    const engine::Vector3 after = walking[0]->CurrentPosition();
    EXPECT_NE(before, after);
    EXPECT_GE(after.x, home.contentMin.x);
    EXPECT_LE(after.x, home.contentMax.x);
}

}  // namespace
