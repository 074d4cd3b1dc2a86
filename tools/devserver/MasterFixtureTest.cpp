/*
 * Checks the payload of LoadValues against the project's real fixture folders, so a bad edit to
 * the data fails here as well as a bad edit to the loader. The first two tests parse the payload
 * twice, once for the record and once for each string in it. The last test works on a temporary
 * copy, which it damages one way at a time.
 */
#include "devserver/MasterFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

namespace {

using devserver::MasterFixture;

// The project's master data: every table with at least one row object, and both languages' texts, which
// keep every built-in key and add the content's names.
TEST(MasterFixtureTest, EveryTableHasRowsAndBothTextsKeepTheBuiltInKeys) {
    const auto values = MasterFixture::LoadValues(MasterFixture::DefaultTablesFolder(),
                                                  MasterFixture::DefaultBuiltInTextsFolder());
    ASSERT_TRUE(values);
    const nlohmann::json json = nlohmann::json::parse(*values);
    // The two extra entries are text_en and text_ja, which makes 33 with the 31 tables.
    ASSERT_EQ(json.size(), static_cast<std::size_t>(MasterFixture::TableCount + 2));
    for (const char* name : MasterFixture::TableNames) {
        ASSERT_TRUE(json.contains(name) && json[name].is_string()) << name;
        const nlohmann::json rows = nlohmann::json::parse(json[name].get<std::string>());
        ASSERT_TRUE(rows.is_array()) << name;
        EXPECT_FALSE(rows.empty()) << name;
        for (const auto& row : rows) EXPECT_TRUE(row.contains("id")) << name << ": " << row.dump();
    }
    for (const char* language : {"en", "ja"}) {
        const std::string key = std::string("text_") + language;
        const nlohmann::json texts = nlohmann::json::parse(json[key].get<std::string>());
        std::ifstream builtIn(MasterFixture::DefaultBuiltInTextsFolder() / (key + ".json"));
        const nlohmann::json shipped = nlohmann::json::parse(builtIn);
        // Just the presence of each built-in key is checked, because a content text may replace
        // its value.
        for (const auto& [textKey, text] : shipped.items())
            EXPECT_TRUE(texts.contains(textKey)) << key << textKey;
        // This key stands for the content's own texts and shows that they were laid over the
        // built-in ones.
        EXPECT_TRUE(texts.contains("spot_1")) << key;
    }
}

// Without the tutorial only its table goes out empty, so that a fresh install starts past the tutorial.
TEST(MasterFixtureTest, WithoutTheTutorialOnlyItsTableIsEmpty) {
    const auto with = MasterFixture::LoadValues(MasterFixture::DefaultTablesFolder(),
                                                MasterFixture::DefaultBuiltInTextsFolder());
    const auto without = MasterFixture::LoadValues(MasterFixture::DefaultTablesFolder(),
                                                   MasterFixture::DefaultBuiltInTextsFolder(), false);
    ASSERT_TRUE(with && without);
    nlohmann::json all = nlohmann::json::parse(*with);
    nlohmann::json rest = nlohmann::json::parse(*without);
    // The value is the table's JSON text, so it is compared with a string and not with an array.
    EXPECT_EQ(rest["tutorial"], "[]");
    all.erase("tutorial");
    rest.erase("tutorial");
    // The setting table is compared too, so this holds only while the fixture's default_spots
    // already contain the spots that skipping the tutorial would add.
    EXPECT_EQ(rest, all);
}

// A broken fixture answers nothing rather than half the tables.
TEST(MasterFixtureTest, AMissingOrMalformedTableGivesNoPayload) {
    // The random suffix keeps runs at the same time out of each other's folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("master_fixture_test_" + std::to_string(std::random_device()()));
    std::filesystem::remove_all(folder);
    // Copies the files directly in the folder, which include the content texts that LoadValues
    // also reads from there.
    std::filesystem::copy(MasterFixture::DefaultTablesFolder(), folder);
    struct Case {
        const char* what;
        const char* content;  // null: the file is removed
    } const cases[] = {{"missing", nullptr}, {"not JSON", "[{"}, {"not rows", "[1, 2]"}, {"an object", "{}"}};
    // The cases fail at different points: a missing file and "[{" when the file is read, "[1, 2]"
    // at the check of each row, and "{}" at the check for an array.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path quest = folder / "quest.json";
        // The good table is put back first and the load must then succeed, so the failure below
        // can come only from this case's damage.
        std::filesystem::copy_file(MasterFixture::DefaultTablesFolder() / "quest.json", quest,
                                   std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(MasterFixture::LoadValues(folder, MasterFixture::DefaultBuiltInTextsFolder()));
        if (c.content)
            std::ofstream(quest) << c.content;
        else
            std::filesystem::remove(quest);
        EXPECT_FALSE(MasterFixture::LoadValues(folder, MasterFixture::DefaultBuiltInTextsFolder()));
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
