/*
 * Builds small source folders inside a scratch folder, runs BuildFolder and WriteDelivery over
 * them, and checks what comes out. Each test starts from the two folders that SetUp writes and may
 * then add to them or spoil them, so the expected counts and positions rest on that starting set.
 * Built bytes are decoded again with the engine's own reader, hashes are compared between builds,
 * the written files are compared with the built bundles, and bad input has to raise BundlerError
 * with a telling message.
 */
#include "bundler/Bundler.h"

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundleFile.h"
#include "engine/bundle/PngImage.h"
#include "engine/platform/ScratchFolder.h"

namespace bundler {
namespace {

namespace fs = std::filesystem;
using engine::bundle::PngImage;

// Parent folders are made first because an ofstream does not create them. Binary mode keeps line
// ends and picture bytes as given, and the temporary stream closes at the end of the statement, so
// a build may follow at once.
void Write(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The view carries an explicit size, so zero bytes inside the PNG data do not cut the picture
// short.
void WritePng(const fs::path& path, int32_t width, int32_t height) {
    const auto png = PngImage::Encode(PngImage::Filled(width, height, 200, 100, 50));
    Write(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class BundlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        WritePng(Source() / "spot_background_1" / "bg_1.png", 32, 16);
        // The first test expects this pivot y of 0 and these 32 pixels per unit back on the loaded
        // sprite.
        Write(
            Source() / "spot_background_1" / "bundle.json",
            R"({"dependency": ["spot_puzzleitems_0"], "sprites": {"bg_1": {"pivot": [0.5, 0], "pixels_per_unit": 32}}})");
        Write(Source() / "spot_background_1" / "templates" / "1.json",
              R"({"name": "1", "components": [{"type": "SpriteRenderer", "sprite": "bg_1"}]})");
        WritePng(Source() / "spot_puzzleitems_0" / "puzzle_item_1.png", 8, 8);
        WritePng(Source() / "spot_puzzleitems_0" / "puzzle_item_2.png", 8, 8);
    }
    fs::path Source() const { return scratch.Path() / "source"; }
    fs::path Out() const { return scratch.Path() / "out"; }

    engine::ScratchFolder scratch;
};

TEST_F(BundlerTest, BuildsEachFolderIntoABundleTheEngineReads) {
    // puzzle_item_3 has no PNG file, only a size and a fill, so the bundle ends up with three
    // sprites: this one and the two that SetUp wrote.
    Write(Source() / "spot_puzzleitems_0" / "bundle.json",
          R"({"sprites": {"puzzle_item_3": {"size": [6, 3], "fill": [255, 0, 0]}}})");
    const auto bundles = BuildFolder(Source());
    ASSERT_EQ(bundles.size(), 2u);
    // Index 0 is the background because "spot_b" sorts before "spot_p"; the later tests rely on
    // the same positions.
    EXPECT_EQ(bundles[0].name, "spot_background_1");
    EXPECT_EQ(bundles[0].dependency, std::vector<std::string>{"spot_puzzleitems_0"});
    EXPECT_EQ(bundles[1].name, "spot_puzzleitems_0");

    auto background =
        engine::bundle::AssetBundle::FromContents(engine::bundle::BundleFile::Decode(bundles[0].bytes));
    auto sprite = background->LoadSprite("bg_1");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->NativeSize().x, 32);
    EXPECT_EQ(sprite->pivot.y, 0);
    EXPECT_EQ(sprite->pixelsPerUnit, 32);
    ASSERT_TRUE(background->LoadTemplate("1"));
    auto items =
        engine::bundle::AssetBundle::FromContents(engine::bundle::BundleFile::Decode(bundles[1].bytes));
    ASSERT_EQ(items->LoadAllSprites().size(), 3u);
    // The drawn picture takes its place by name like the others, so puzzle_item_3 is at index 2.
    EXPECT_EQ(items->LoadAllSprites()[2]->name, "puzzle_item_3");
    EXPECT_EQ(items->LoadSprite("puzzle_item_3")->NativeSize().x, 6);
}

TEST_F(BundlerTest, TheVersionFollowsTheContentsAndNothingElse) {
    const auto first = BuildFolder(Source());
    const auto again = BuildFolder(Source());
    EXPECT_EQ(first[0].hash, again[0].hash);
    EXPECT_EQ(first[0].bytes, again[0].bytes);
    // One picture grows from 8 to 9 pixels in height. The background bundle depends on this
    // folder, yet its hash has to stay the same, since a dependency is recorded by name and not by
    // version.
    WritePng(Source() / "spot_puzzleitems_0" / "puzzle_item_2.png", 8, 9);
    const auto changed = BuildFolder(Source());
    EXPECT_EQ(changed[0].hash, first[0].hash);
    EXPECT_NE(changed[1].hash, first[1].hash);
}

TEST_F(BundlerTest, WritesTheFilesTheDeliveryNetworkServesAndTheListTheServerSends) {
    const auto bundles = BuildFolder(Source());
    WriteDelivery(bundles, Out(), 7);
    const auto& background = bundles[0];
    EXPECT_EQ(background.ListFileName(),
              "spot_background_1-" + background.hash.ToString() + "-manifest.json");

    const auto manifest = nlohmann::ordered_json::parse(ReadText(Out() / background.ListFileName()));
    // The ordered type keeps keys in the order they were written, so comparing the dumps checks
    // the key order along with the values.
    EXPECT_EQ(manifest.dump(), nlohmann::ordered_json({{"name", "spot_background_1"},
                                                       {"asset_hash", background.hash.ToString()},
                                                       {"crc", background.crc},
                                                       {"dependency", {"spot_puzzleitems_0"}}})
                                   .dump());
    const std::string file = ReadText(Out() / background.FileName());
    EXPECT_EQ(file, std::string(background.bytes.begin(), background.bytes.end()));

    const auto sizes = nlohmann::json::parse(ReadText(Out() / "asset_info.json"));
    // Sizes are looked up by the hash text alone, not by the file name, and there is one entry for
    // each of the two bundles.
    EXPECT_EQ(sizes.at(background.hash.ToString()), background.bytes.size());
    EXPECT_EQ(sizes.size(), 2u);
    const auto list = nlohmann::json::parse(ReadText(Out() / "asset_list.json"));
    EXPECT_EQ(list.at("updated_at"), 7);
    EXPECT_EQ(list.at("values"), nlohmann::json({bundles[0].ListFileName(), bundles[1].ListFileName()}));
}

TEST_F(BundlerTest, RefusesFoldersThatWouldMakeBadBundles) {
    // A case adds one bad item to the otherwise good folders; message is a fragment that the error
    // text has to contain.
    struct Case {
        std::string name;
        std::function<void()> spoil;
        std::string message;
    } cases[] = {
        {"a name the list cannot split", [&] { WritePng(Source() / "map-extra" / "a.png", 2, 2); },
         "map-extra"},
        {"a picture that is not a PNG", [&] { Write(Source() / "shop" / "shop_1.png", "GIF89a"); },
         "shop_1.png"},
        {"a template that is not a node tree",
         [&] { Write(Source() / "shop" / "templates" / "x.json", R"({"children": 5})"); }, "x.json"},
        {"an unsafe dependency",
         [&] { Write(Source() / "shop" / "bundle.json", R"({"dependency": ["../x"]})"); }, "dependency"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left behind, so a failure comes from the case's own item.
        // remove_all does not fail on a path that does not exist.
        fs::remove_all(Source() / "map-extra");
        fs::remove_all(Source() / "shop");
        c.spoil();
        try {
            BuildFolder(Source());
            // Reached when BuildFolder returns instead of throwing.
            ADD_FAILURE() << "built";
        } catch (const BundlerError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace bundler
