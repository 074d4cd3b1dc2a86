/*
 * Checks which picture AssetBundleSpriteLoader picks, how long it holds a bundle, and how
 * PrefabLoader places a template. SetUp serves four bundles and downloads three, leaving "never"
 * listed but absent so that the fallback can be reached. Holding is observed through the cache's
 * retain counts, which are shared by everything in a test.
 */
#include "assets/AssetBundleSpriteLoader.h"

#include <gtest/gtest.h>

#include "assets/PrefabLoader.h"
#include "assets/testing/AssetsFixture.h"
#include "engine/ui/Image.h"
#include "engine/world/SpriteRenderer.h"

namespace {

using engine::testing::TestBundle;
using Nimbel::AssetBundleCache;
using Nimbel::AssetBundleSpriteLoader;

class AssetBundleSpriteLoaderTest : public assets_testing::AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        Serve({Bundle(TestBundle("event").Sprite("banner", 8, 2).Sprite("banner_en", 9, 2).Sprite("tab")),
               Bundle(TestBundle("shop").Sprite("shop_1")),
               Bundle(
                   TestBundle("spot_background_1").Sprite("bg").Template("1", R"({"name": "1", "components": [
                   {"type": "SpriteRenderer", "sprite": "bg"}]})")),
               Bundle(TestBundle("never").Sprite("x"))});
        Downloaded("event");
        Downloaded("shop");
        Downloaded("spot_background_1");
    }
    // A bundle that the loader holds counts 2 in these tests, and 1 once it has been given back.
    static int32_t Count(std::string_view name) { return AssetBundleCache::Instance().RetainCount(name); }

    AssetBundleSpriteLoader loader;
};

// "fr" is not one of the game's languages and "EN" differs in case, so both fall back to the plain
// name, like "ja" and the empty suffix.
TEST_F(AssetBundleSpriteLoaderTest, OnlyAnotherOfTheGamesLanguagesThanJapaneseAsksForItsOwnPicture) {
    const struct {
        const char* suffix;
        const char* picture;
    } cases[] = {{"en", "banner_en"}, {"ja", "banner"}, {"", "banner"}, {"fr", "banner"}, {"EN", "banner"}};
    for (const auto& c : cases) {
        auto sprite = loader.LoadSprite("event", "banner", c.suffix);
        ASSERT_TRUE(sprite) << c.suffix;
        EXPECT_EQ(sprite->name, c.picture) << c.suffix;
    }
    EXPECT_FALSE(loader.LoadSprite("event", "tab", "en"));  // no English version: no picture
    // An empty name gives null before any bundle is looked at.
    EXPECT_FALSE(loader.LoadSprite("event", ""));
}

TEST_F(AssetBundleSpriteLoaderTest, HoldsOneBundleAtATime) {
    ASSERT_TRUE(loader.LoadSprite("event", "tab"));
    EXPECT_EQ(Count("event"), 2);
    ASSERT_TRUE(loader.LoadSprite("shop", "shop_1"));
    EXPECT_EQ(Count("event"), 1);
    EXPECT_EQ(Count("shop"), 2);
    ASSERT_TRUE(loader.LoadSprite("event", "banner"));
    // A second picture of the same bundle keeps the reference already held, so the count stays at
    // 2 instead of rising to 3.
    ASSERT_TRUE(loader.LoadSprite("event", "tab"));
    EXPECT_EQ(Count("event"), 2);
    EXPECT_EQ(Count("shop"), 1);
    loader.Dispose();
    // The second call finds no reference and must not lower the count again.
    loader.Dispose();
    EXPECT_EQ(Count("event"), 1);
    EXPECT_EQ(Count("shop"), 1);
}

TEST_F(AssetBundleSpriteLoaderTest, WithoutItsBundleAPictureComesFromTheShippedTutorialFolder) {
    ShipPictures("Tutorial", {"x", "x_en"});
    auto shipped = loader.LoadSprite("never", "x");
    ASSERT_TRUE(shipped);
    EXPECT_EQ(shipped->texture, "Tutorial/x");
    // The language ending is added before the fallback is chosen, so shipped pictures have
    // language versions too.
    EXPECT_EQ(loader.LoadSprite("never", "x", "en")->name, "x_en");
    EXPECT_FALSE(loader.LoadSprite("never", "y"));
    EXPECT_FALSE(loader.HeldBundle());

    auto& image = GetEngine().CreateObject("Banner").AddComponent<engine::Image>();
    loader.ReplaceSprite("event", "banner", image, "en");
    EXPECT_EQ(image.GetSprite()->name, "banner_en");
    // A picture that isn't found clears the image instead of leaving the former one showing.
    loader.ReplaceSprite("event", "missing", image);
    EXPECT_FALSE(image.GetSprite());
}

// The flag passed to PrefabLoader decides whether it builds its template by itself or waits for
// InstantiatePrefab. Either way it builds once.
TEST_F(AssetBundleSpriteLoaderTest, ATemplateLoaderPlacesItsTemplateOnceUnderItsObject) {
    ASSERT_TRUE(AssetBundleCache::Instance().LoadAssetBundleSync("spot_background_1"));
    auto background = AssetBundleCache::Instance().GetSharedReference("spot_background_1");
    auto bundleTemplate = background->Value()->LoadTemplate("1");

    auto& scene = GetEngine().CreateObject("Scene");
    auto& atStart = scene.CreateChild("AtStart").AddComponent<PrefabLoader>(
        [bundleTemplate] { return bundleTemplate->Build(); }, true);
    auto& onCall = scene.CreateChild("OnCall").AddComponent<PrefabLoader>(
        [bundleTemplate] { return bundleTemplate->Build(); }, false);
    // Has no function to build from, so InstantiatePrefab leaves it without an instance.
    auto& empty = scene.CreateChild("Empty").AddComponent<PrefabLoader>();
    // Gives the loader marked true the frames it needs to build by itself.
    RunFrames(2);
    ASSERT_TRUE(atStart.Instance());
    EXPECT_EQ(&atStart.Instance()->GetTransform().Parent()->GetGameObject(), &atStart.GetGameObject());
    EXPECT_EQ(atStart.Instance()->GetComponent<engine::SpriteRenderer>()->GetSprite()->name, "bg");
    // Already built at the start, so this call must not add a second child.
    atStart.InstantiatePrefab();
    EXPECT_EQ(atStart.GetGameObject().GetTransform().ChildCount(), 1u);

    EXPECT_FALSE(onCall.Instance());
    onCall.InstantiatePrefab();
    onCall.InstantiatePrefab();
    EXPECT_EQ(onCall.GetGameObject().GetTransform().ChildCount(), 1u);
    empty.InstantiatePrefab();
    EXPECT_FALSE(empty.Instance());
}

}  // namespace
