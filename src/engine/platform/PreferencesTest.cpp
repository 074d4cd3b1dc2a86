/*
 * Checks the preferences store through real files in a scratch folder: values across save and
 * reload, one kind per key, and failures that are reported without losing what was saved. Tests
 * save, call Reload to drop the values in memory, and read again, so what they see comes from
 * disk.
 */
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScratchFolder.h"

namespace engine {
namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { ResetPlatform(); }
    void TearDown() override { ResetPlatform(); }

    // Reset comes first so that no value in memory can pass for one read from the file.
    void Reload() {
        Preferences::Reset();
        Preferences::SetPath(file);
    }

    // Must stay above file, whose initialiser uses it; members are initialised in declaration
    // order.
    ScratchFolder folder;
    std::filesystem::path file = folder.Path() / "prefs.json";
};

TEST_F(PreferencesTest, ValuesSurviveSaveAndReload) {
    Preferences::SetPath(file);
    EXPECT_EQ(Preferences::GetInt("user_id"), 0);
    Preferences::SetInt("user_id", -42);
    Preferences::SetString("language", "ja");
    Preferences::SetInt("gone", 1);
    Preferences::DeleteKey("gone");
    ASSERT_TRUE(Preferences::Save());

    Reload();
    EXPECT_EQ(Preferences::GetInt("user_id"), -42);
    EXPECT_EQ(Preferences::GetString("language"), "ja");
    EXPECT_FALSE(Preferences::HasKey("gone"));
    EXPECT_TRUE(Preferences::HasKey("user_id"));

    // Deleting must also reach the disk: the second save writes the whole map, now without this
    // key.
    Preferences::DeleteKey("user_id");
    ASSERT_TRUE(Preferences::Save());
    Reload();
    EXPECT_FALSE(Preferences::HasKey("user_id"));
    EXPECT_EQ(Preferences::GetString("language"), "ja");
}

TEST_F(PreferencesTest, KeyHoldsOneKindAtATime) {
    Preferences::SetString("volume", "loud");
    // The key exists but holds a string, so the default 7 comes back.
    EXPECT_EQ(Preferences::GetInt("volume", 7), 7);
    Preferences::SetInt("volume", 3);
    EXPECT_EQ(Preferences::GetInt("volume", 7), 3);
    EXPECT_EQ(Preferences::GetString("volume", "none"), "none");
}

TEST_F(PreferencesTest, UnusableFilesAreReported) {
    LogCapture log;
    EXPECT_FALSE(Preferences::Save());  // no path yet
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no file"));

    // The temporary stream closes at the end of this statement, so the text is in the file before
    // SetPath reads it.
    std::ofstream(file) << "{ not json";
    Preferences::SetPath(file);
    EXPECT_FALSE(Preferences::HasKey("anything"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unreadable"));

    // A missing file is accepted quietly; the missing folder only matters in Save, which does not
    // create it.
    Preferences::SetPath(folder.Path() / "missing" / "prefs.json");
    Preferences::SetInt("user_id", 1);
    EXPECT_FALSE(Preferences::Save());
}

TEST_F(PreferencesTest, AFailedSaveIsReportedAndTheOldPreferencesStayReadable) {
    Preferences::SetPath(file);
    Preferences::SetInt("user_id", 7);
    ASSERT_TRUE(Preferences::Save());

    // The temporary file cannot be made: the save fails before anything replaces the file.
    std::filesystem::create_directories(folder.Path() / "prefs.json.tmp" / "in-the-way");
    LogCapture log;
    Preferences::SetInt("user_id", 8);
    // A folder occupies the temporary name, so opening it for writing fails. It is not empty, so
    // the clean-up cannot remove it either.
    EXPECT_FALSE(Preferences::Save());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot write"));
    Reload();
    EXPECT_EQ(Preferences::GetInt("user_id"), 7);
}

}  // namespace
}  // namespace engine
