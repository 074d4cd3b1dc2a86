/*
 * Runs the resource lookup against real files in a temporary folder, whose "res" subfolder becomes
 * the root. Some tests place files outside the permitted folder, so that a lookup escaping it
 * would find something. The last test returns to the default root instead.
 */
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScratchFolder.h"

namespace engine {
namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before SetRoot, so it cannot replace the root chosen here.
        ResetPlatform();
        std::filesystem::create_directories(folder.Path() / "res" / "Master");
        Resources::SetRoot(folder.Path() / "res");
    }
    void TearDown() override { ResetPlatform(); }

    void Put(const std::string& relative, const std::string& content) {
        // The stream is a temporary, closed at the end of the statement, so the content is on file
        // before a lookup reads it. The parent folder must already exist.
        std::ofstream(folder.Path() / "res" / relative, std::ios::binary) << content;
    }

    ScratchFolder folder;
};

TEST_F(ResourcesTest, NameResolvesToTheFirstKnownExtension) {
    Put("Master/text_ja.txt", "from txt");
    Put("Master/text_ja.json", "from json");
    // The explicit length of 3 keeps the leading zero byte, at which a plain C string would end.
    Put("Master/levels.bytes", std::string("\x00\x01\xff", 3));
    Put("Master/notes.md", "unknown extension");

    EXPECT_EQ(Resources::LoadText("Master/text_ja"), "from json");
    auto bytes = Resources::LoadBytes("Master/levels");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, (std::vector<uint8_t>{0, 1, 255}));
    EXPECT_FALSE(Resources::LoadText("Master/notes"));
    EXPECT_FALSE(Resources::LoadText("Master/text_ja.json"));  // names carry no extension
    EXPECT_FALSE(Resources::LoadText("Master/absent"));
}

TEST_F(ResourcesTest, NamesLeavingTheFolderAreRefused) {
    Put("Master/text_ja.json", "inside");
    // This file really exists beside the root, so "../outside" must fail by refusal and not by
    // absence.
    std::ofstream(folder.Path() / "outside.json") << "outside";
    LogCapture log;
    for (const char* name : {"../outside", "Master/../../outside", "/etc/hostname", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Resources::Find(name));
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused"));
}

TEST_F(ResourcesTest, AFoldersFileIsFoundByItsNameInTheFoldersListing) {
    Put("Master/Level1-2.txt", "from txt");
    Put("Master/Level1-2.json", "from json");
    Put("Master/1.bytes", "one");
    // Lies in the parent of "Master", where a joined "../secret" would reach it.
    std::ofstream(folder.Path() / "res" / "secret.json") << "outside the folder";
    EXPECT_EQ(Resources::LoadTextInFolder("Master", "Level1-2"), "from json");
    EXPECT_EQ(Resources::LoadTextInFolder("Master", "1"), "one");
    // Only a file of the folder by its exact name: no path is ever made of the name.
    for (const char* name : {"../secret", "Level1-2.json", "", "level1-2", "Level1"}) {
        // "Level1-2.json" fails because entries are compared by stem, "Level1-2"; the last two
        // names show that case counts and that a prefix is not enough.
        SCOPED_TRACE(name);
        EXPECT_FALSE(Resources::FindInFolder("Master", name));
    }
    LogCapture log;
    for (const char* folderName : {"..", "Master/..", "", "/etc"})
        EXPECT_FALSE(Resources::FindInFolder(folderName, "secret"));
    // A plain name, so it passes the folder check and then finds nothing in a listing that cannot
    // be opened.
    EXPECT_FALSE(Resources::FindInFolder("Absent", "secret"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused"));
}

TEST_F(ResourcesTest, DefaultRootIsTheShippedFolder) {
    Resources::Reset();
    // The two macros, this one and the default used by Reset, must give the same path.
    EXPECT_EQ(Resources::Root(), std::filesystem::path(GAME_RESOURCES_DIR));
    EXPECT_TRUE(Resources::Find("settings"));
}

}  // namespace
}  // namespace engine
