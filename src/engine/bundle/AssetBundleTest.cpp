/*
 * Checks loading, building and unloading on small bundles put together by TestBundle. The
 * AssetBundleTest cases need no engine, while the BundleTemplateTest cases use EngineFixture for
 * the objects and scene they work with. Failures are expected at two stages: a broken picture or a
 * template of the wrong shape throws while the bundle loads, whereas an unregistered component
 * type, an unreadable field or a missing picture lets it load and makes Build return null.
 */
#include "engine/bundle/AssetBundle.h"

#include <gtest/gtest.h>

#include "engine/bundle/PngImage.h"
#include "engine/bundle/TemplateComponents.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestBundles.h"
#include "engine/ui/Image.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/SpriteRenderer.h"

namespace engine::bundle {
namespace {

using testing::TestBundle;

// Goes straight from contents to a bundle, without the file encoding or the cache, under the
// default limits of FromContents.
std::shared_ptr<AssetBundle> Loaded(const TestBundle& bundle) {
    return AssetBundle::FromContents(bundle.Contents());
}

TEST(AssetBundleTest, PicturesTakeTheirPixelSizeFromThePngAndThePivotFromTheEntry) {
    // Width and height differ, so swapping them would fail the test. The pivot 0.25 is exact in a
    // float, which is why it can be compared with EXPECT_EQ.
    auto bundle = Loaded(TestBundle("deco").Sprite("deco_1", 12, 7, {0.25f, 0}, 50).Sprite("deco_2", 3, 3));
    auto sprite = bundle->LoadSprite("deco_1");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->NativeSize().x, 12);
    EXPECT_EQ(sprite->NativeSize().y, 7);
    EXPECT_EQ(sprite->pivot.x, 0.25f);
    EXPECT_EQ(sprite->pixelsPerUnit, 50);
    EXPECT_FALSE(bundle->LoadSprite("deco_3"));
    auto all = bundle->LoadAllSprites();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name, "deco_1");
    EXPECT_EQ(all[1]->name, "deco_2");
}

TEST(AssetBundleTest, APictureThatIsNoWholePngFailsTheBundle) {
    auto contents = TestBundle("deco").Sprite("deco_1").Contents();
    // Twenty bytes take away the 12-byte IEND chunk and the tail of the chunk before it. The
    // header with the size is still there, so this shows that a readable size alone is not enough.
    contents.sprites[0].png.resize(contents.sprites[0].png.size() - 20);
    EXPECT_THROW(AssetBundle::FromContents(contents), BundleFormatError);
    contents.sprites[0].png = {'n', 'o', 't', ' ', 'p', 'n', 'g', '!', '!'};
    EXPECT_THROW(AssetBundle::FromContents(contents), BundleFormatError);
}

TEST(AssetBundleTest, ADeclaredPictureTooLargeToDecodeIsRefused) {
    // A valid PNG header that declares 9000 x 1 pixels.
    auto wide = PngImage::Encode(PngImage::Filled(PngImage::MaxSide + 1, 1, 0, 0, 0));
    std::string error;
    // The width is one past MaxSide and the height is 1, so the picture breaks the side limit
    // while its pixel count stays at MaxSide + 1.
    EXPECT_FALSE(PngImage::Decode(wide, &error));
    EXPECT_NE(error.find("outside"), std::string::npos) << error;
    auto decoded = PngImage::Decode(PngImage::Encode(PngImage::Filled(2, 3, 10, 20, 30, 40)));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 2);
    EXPECT_EQ(decoded->height, 3);
    // Pixels take four bytes each, so index 4 is the red of the second pixel and index 7 its
    // alpha. Checking the second pixel also covers the step from one to the next.
    EXPECT_EQ(decoded->rgba[4], 10);
    EXPECT_EQ(decoded->rgba[7], 40);
}

class BundleTemplateTest : public testing::EngineFixture {};

// The nodes differ in what they leave out: the root's scale has two numbers and keeps z at 1,
// Background relies on the default active state and layer, and Hidden sets both.
constexpr std::string_view kLevel = R"({
    "name": "Level1",
    "position": [1, 2, 3],
    "scale": [2, 2],
    "components": [{"type": "BoxCollider2D", "size": [4, 5], "offset": [0.5, 0]}],
    "children": [
        {"name": "Background", "components": [{"type": "SpriteRenderer", "sprite": "bg", "sorting_order": -3}]},
        {"name": "Hidden", "active": false, "layer": 5, "rotation": [0, 0, 90]}
    ]})";

TEST_F(BundleTemplateTest, BuildsTheTreeWithRegisteredComponentsAndTheBundlesPictures) {
    auto bundle = Loaded(TestBundle("spot_levellayout_1").Sprite("bg", 20, 10).Template("Level1", kLevel));
    auto level = bundle->LoadTemplate("Level1");
    ASSERT_TRUE(level);
    std::unique_ptr<GameObject> tree = level->Build();
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->Name(), "Level1");
    EXPECT_EQ(tree->GetTransform().LocalPosition().z, 3);
    EXPECT_EQ(tree->GetTransform().LocalScale().x, 2);
    ASSERT_TRUE(tree->GetComponent<BoxCollider2D>());
    EXPECT_EQ(tree->GetComponent<BoxCollider2D>()->Size().y, 5);
    ASSERT_EQ(tree->GetTransform().ChildCount(), 2u);
    GameObject& background = tree->GetTransform().GetChild(0).GetGameObject();
    auto* renderer = background.GetComponent<SpriteRenderer>();
    ASSERT_TRUE(renderer);
    // Compares pointers: the renderer must hold the very sprite from the bundle's table, not an
    // equal copy.
    EXPECT_EQ(renderer->GetSprite(), bundle->LoadSprite("bg"));
    EXPECT_EQ(renderer->SortingOrder(), -3);
    GameObject& hidden = tree->GetTransform().GetChild(1).GetGameObject();
    EXPECT_FALSE(hidden.ActiveSelf());
    EXPECT_EQ(hidden.Layer(), 5);

    // Each build is a fresh tree, and it lives in a scene like any other.
    GameObject& placed = GetEngine().Instantiate(level->Build());
    EXPECT_NE(&placed, tree.get());
    EXPECT_TRUE(placed.ActiveInHierarchy());
}

TEST_F(BundleTemplateTest, TheGameAddsItsOwnComponentTypesAndNothingElseBuilds) {
    struct Target : Component {
        int32_t itemId = 0;
    };
    // Registration goes through static functions and belongs to no bundle or fixture, so the test
    // removes its type again at the end.
    TemplateComponents::Register(
        "TestTarget", [](GameObject& object, const TemplateFields& fields, const TemplateContext&) {
            object.AddComponent<Target>().itemId = fields.GetInt("item_id", 0);
        });
    // All four templates load, because Parse asks of a component just that it has a type name. The
    // last three fail when they are built.
    auto bundle = Loaded(
        TestBundle("t")
            .Sprite("bg")
            .Template("known", R"({"components":[{"type":"TestTarget","item_id":31}]})")
            .Template("unknown", R"({"components":[{"type":"Script","code":"rm -rf"}]})")
            .Template("bad field", R"({"components":[{"type":"TestTarget","item_id":"x"}]})")
            .Template("missing picture", R"({"components":[{"type":"SpriteRenderer","sprite":"nope"}]})"));
    auto built = bundle->LoadTemplate("known")->Build();
    ASSERT_TRUE(built);
    EXPECT_EQ(built->GetComponent<Target>()->itemId, 31);
    // Starts after the successful build and before the failing ones, so their error lines land in
    // it.
    LogCapture log;
    for (const char* name : {"unknown", "bad field", "missing picture"}) {
        EXPECT_FALSE(bundle->LoadTemplate(name)->Build()) << name;
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "component type Script is not registered"));
    TemplateComponents::Unregister("TestTarget");
    // Build looks the builder up anew each time, so a template that built before stops building
    // once its type is gone.
    EXPECT_FALSE(bundle->LoadTemplate("known")->Build());
}

TEST_F(BundleTemplateTest, PicturesOfTheBundlesItDependsOnAreFoundAfterItsOwn) {
    // Both bundles hold a picture named bg, 9 by 9 here and 5 by 5 in the level, so the last check
    // tells which table was searched first.
    auto items = Loaded(TestBundle("spot_puzzleitems_0").Sprite("item_1", 3, 3).Sprite("bg", 9, 9));
    auto level =
        Loaded(TestBundle("spot_levellayout_1").Sprite("bg", 5, 5).Template("Level1-1", R"({"children":[
        {"components":[{"type":"SpriteRenderer","sprite":"item_1"}]},
        {"components":[{"type":"SpriteRenderer","sprite":"bg"}]}]})"));
    // item_1 is in the other bundle alone, so without that dependency the whole build gives null,
    // although bg could be found.
    EXPECT_FALSE(level->LoadTemplate("Level1-1")->Build());
    auto tree = level->LoadTemplate("Level1-1")->Build({items});
    ASSERT_TRUE(tree);
    auto renderers = tree->GetComponentsInChildren<SpriteRenderer>();
    ASSERT_EQ(renderers.size(), 2u);
    EXPECT_EQ(renderers[0]->GetSprite(), items->LoadSprite("item_1"));
    EXPECT_EQ(renderers[1]->GetSprite(), level->LoadSprite("bg"));
}

TEST_F(BundleTemplateTest, ATemplateOfTheWrongShapeFailsTheBundle) {
    // In order: a node that is not a map, children that are not a list, a component without a
    // type, a vector of one number, and a layer above 31.
    for (std::string_view json : {R"([1, 2])", R"({"children": 3})", R"({"components": [{"size": [1, 1]}]})",
                                  R"({"position": [1]})", R"({"layer": 40})"}) {
        EXPECT_THROW(Loaded(TestBundle("t").Template("x", json)), BundleFormatError) << json;
    }
}

TEST_F(BundleTemplateTest, UnloadingWithItsAssetsTakesThePicturesOffWhatShowsThem) {
    auto bundle = Loaded(TestBundle("icons").Sprite("a").Template("Tree", R"({"components":[
        {"type":"SpriteRenderer","sprite":"a"}]})"));
    GameObject& object = GetEngine().CreateObject("Icon");
    auto& image = object.AddComponent<Image>();
    image.SetSprite(bundle->LoadSprite("a"));
    GameObject& tree = GetEngine().Instantiate(bundle->LoadTemplate("Tree")->Build());
    // Taken before the unload because LoadTemplate returns null afterwards; an earlier handle is
    // the way to reach the lifetime check inside Build.
    auto templateHandle = bundle->LoadTemplate("Tree");

    bundle->Unload(true);
    // The image and the renderer got their sprite before the unload, and Unload does not visit
    // them. The lifetime flag shared with the sprite is what makes both come back empty.
    EXPECT_FALSE(image.GetSprite());
    EXPECT_FALSE(tree.GetComponent<SpriteRenderer>()->GetSprite());
    EXPECT_FALSE(bundle->LoadSprite("a"));
    EXPECT_TRUE(bundle->LoadAllSprites().empty());
    EXPECT_FALSE(templateHandle->Build());
}

TEST_F(BundleTemplateTest, UnloadingAloneLeavesWhatWasTakenInPlace) {
    auto bundle = Loaded(TestBundle("icons").Sprite("a"));
    auto& image = GetEngine().CreateObject("Icon").AddComponent<Image>();
    image.SetSprite(bundle->LoadSprite("a"));
    bundle->Unload(false);
    // Unload(false) marks the bundle but not the lifetime its sprites carry, so a shown picture
    // stays while a new load is refused.
    EXPECT_TRUE(image.GetSprite());
    EXPECT_FALSE(bundle->LoadSprite("a"));
}

}  // namespace
}  // namespace engine::bundle
