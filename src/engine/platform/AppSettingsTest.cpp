/*
 * Checks loading, overriding, typed reading and failure of the settings. The failure tests also
 * search the exception messages and log lines for pieces of the values they planted, since a
 * setting may be a secret and must not leak through an error.
 */
#include "engine/platform/AppSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScratchFolder.h"

namespace engine {
namespace {

// The settings record is shared by the whole process, so the platform is reset on both sides of
// each test.
class AppSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetPlatform(); }
    void TearDown() override { ResetPlatform(); }

    ScratchFolder folder;
};

TEST_F(AppSettingsTest, ShippedSettingsLoadFromResources) {
    ASSERT_TRUE(AppSettings::Load());
    EXPECT_EQ(AppSettings::GetString("environment"), "production");
}

TEST_F(AppSettingsTest, OverrideFileReplacesShippedKeys) {
    auto file = folder.Path() / "local.json";
    std::ofstream(file) << R"({"environment": "local", "retries": 3, "verbose": true})";
    ASSERT_TRUE(AppSettings::Load(file));
    EXPECT_EQ(AppSettings::GetString("environment"), "local");
    EXPECT_EQ(AppSettings::GetInt("retries"), 3);
    EXPECT_TRUE(AppSettings::GetBool("verbose"));

    // A second load replaces the record instead of adding to it, so "environment" from the file
    // above is gone afterwards.
    ASSERT_TRUE(AppSettings::LoadFromText(R"({"a": "shipped", "b": 1})", R"({"b": 2})"));
    EXPECT_EQ(AppSettings::GetString("a"), "shipped");
    EXPECT_EQ(AppSettings::GetInt("b"), 2);
    EXPECT_FALSE(AppSettings::HasKey("environment"));
}

TEST_F(AppSettingsTest, GettersFailClearlyWithoutShowingValues) {
    ASSERT_TRUE(AppSettings::LoadFromText(
        R"({"store_passphrase": "hunter2hunter2xx", "port": 8080, "big": 4294967296, "flag": false})"));
    struct Case {
        const char* name;
        std::function<void()> get;
        const char* key;
    };
    // Each getter must throw and name its key. "big" is 2^32, an integer to the parser but too
    // large for int32_t.
    const Case cases[] = {
        {"missing", [] { AppSettings::GetString("server_url"); }, "server_url"},
        {"string read as int", [] { AppSettings::GetInt("store_passphrase"); }, "store_passphrase"},
        {"int read as string", [] { AppSettings::GetString("port"); }, "port"},
        {"int out of range", [] { AppSettings::GetInt("big"); }, "big"},
        {"string read as bool", [] { AppSettings::GetBool("store_passphrase"); }, "store_passphrase"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.get();
            // Reached only when the getter did not throw.
            ADD_FAILURE() << "no failure";
        } catch (const AppSettingsError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(c.key), std::string::npos) << message;
            EXPECT_EQ(message.find("hunter2"), std::string::npos) << message;
        }
    }
    EXPECT_FALSE(AppSettings::GetBool("flag"));
}

TEST_F(AppSettingsTest, BadFilesKeepTheRecordAndLogNoContent) {
    ASSERT_TRUE(AppSettings::LoadFromText(R"({"environment": "production"})"));
    LogCapture log;
    // The shipped text is valid and only the override is broken, so this also shows that no
    // half-merged record is stored.
    EXPECT_FALSE(
        AppSettings::LoadFromText(R"({"environment": "x"})", R"({"request_key": "s3cr3t-value" oops})"));
    EXPECT_FALSE(AppSettings::LoadFromText(R"(["not", "an", "object"])"));
    // Well-formed JSON whose number does not fit a double, which takes a different catch branch in
    // Parse than a syntax error.
    EXPECT_FALSE(AppSettings::LoadFromText(R"({"environment": "x"})", R"({"pin": 31337e99999})"));
    EXPECT_FALSE(AppSettings::Load(folder.Path() / "missing.json"));
    EXPECT_EQ(AppSettings::GetString("environment"), "production");
    // At least one line for each of the four failures; without this, the loop below would pass on
    // an empty log.
    ASSERT_GE(log.Lines().size(), 4u);
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.message.find("s3cr3t"), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find("31337"), std::string::npos) << line.message;
    }
}

}  // namespace
}  // namespace engine
