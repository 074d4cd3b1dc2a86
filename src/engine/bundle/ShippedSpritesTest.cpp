/*
 * Builds a small resources folder in a temporary directory and checks which pairs of folder and
 * name give a picture. The fixture writes a valid PNG, a broken one, a text file and a PNG outside
 * the indexed folder, then points the resources root there. The test goes through one hit and a
 * table of misses.
 */
#include "engine/bundle/ShippedSprites.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/bundle/PngImage.h"
#include "engine/platform/Resources.h"
#include "engine/testing/EngineFixture.h"

namespace engine::bundle {
namespace {

namespace fs = std::filesystem;

class ShippedSpritesTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        fs::create_directories(TempDir() / "res" / "Tutorial");
        // The sides differ so that a swapped width and height would fail the size checks.
        Write("Tutorial/icon_material_3.png", PngImage::Encode(PngImage::Filled(5, 9, 1, 2, 3)));
        Write("Tutorial/broken.png", {1, 2, 3});
        Write("Tutorial/notes.txt", {'h', 'i'});
        Write("secret.png", PngImage::Encode(PngImage::Filled(1, 1, 0, 0, 0)));
        Resources::SetRoot(TempDir() / "res");
    }
    void TearDown() override {
        Resources::Reset();
        EngineFixture::TearDown();
    }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(TempDir() / "res" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_F(ShippedSpritesTest, FindsAPictureByItsNameInTheFoldersIndexOnly) {
    auto sprite = ShippedSprites::Load("Tutorial", "icon_material_3");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->NativeSize().x, 5);
    EXPECT_EQ(sprite->NativeSize().y, 9);
    // Equal pointers show that the second request was served from the kept pictures, not decoded
    // again.
    EXPECT_EQ(ShippedSprites::Load("Tutorial", "icon_material_3"), sprite);
    // "broken" is listed because the index goes by extension and opens no file; "notes" has the
    // wrong extension.
    EXPECT_EQ(ShippedSprites::Names("Tutorial"), (std::vector<std::string>{"broken", "icon_material_3"}));

    // The first four rows fail at the name lookup or, for "broken", at decoding. The last three
    // are refused for the folder's text alone, before an index is made.
    for (auto [folder, name] :
         std::vector<std::pair<std::string, std::string>>{{"Tutorial", "icon_material_4"},
                                                          {"Tutorial", "broken"},
                                                          {"Tutorial", "notes"},
                                                          {"Tutorial", "../secret"},
                                                          {"..", "secret"},
                                                          {"Tutorial/..", "secret"},
                                                          {"", "secret"}}) {
        EXPECT_FALSE(ShippedSprites::Load(folder, name)) << folder << " " << name;
    }
}

}  // namespace
}  // namespace engine::bundle
