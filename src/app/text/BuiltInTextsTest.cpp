#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "app/text/TextManager.h"
#include "engine/testing/EngineFixture.h"

namespace {

// The shipped texts: both languages hold the same keys, so that a screen never shows a bare key in one
// language only, and every fixed key that this module names has a text.
class BuiltInTextsTest : public engine::testing::EngineFixture {
protected:
    static std::set<std::string> KeysOf(const std::string& suffix) {
        TextManager::Instance().LoadFromFile(suffix);
        std::set<std::string> keys;
        for (const auto& [key, text] : TextManager::Instance().Data()) {
            EXPECT_FALSE(text.empty()) << suffix << ": " << key;
            keys.insert(key);
        }
        return keys;
    }
};

TEST_F(BuiltInTextsTest, BothLanguagesHoldTheKeysTheFrameworkNames) {
    const std::set<std::string> japanese = KeysOf("ja");
    const std::set<std::string> english = KeysOf("en");
    EXPECT_EQ(japanese, english);

    const char* named[] = {
        "ui_second",
        "ui_minute",
        "ui_hour",
        "ui_day",
        "ui_level",
        "ui_shop_limit",
        "ui_shop_count",
        "ui_shop_bonus",
        "ui_shop_price",
        "ui_shop_price_currency",
        "ui_item_count",
        "ui_challenge_limit_days_and_hours",
        "ui_challenge_limit_hours",
        "ui_challenge_limit_minutes",
        "item_ruby",
        "item_heart",
        "item_present",
        "icon_material_desc",
        "ui_dow_2",
        "ui_dow_3",
        "ui_dow_4",
        "ui_dow_5",
        "ui_dow_6",
        "ui_dow_7",
        "ui_dow_8",
    };
    for (const char* key : named) EXPECT_TRUE(japanese.contains(key)) << key;
}

// Every text key written out whole in the game's sources (not a prefix that a builder completes) has a
// text. Master columns, server message keys, bundle names and the fields of stage templates share the
// spelling of keys and are left out.
TEST_F(BuiltInTextsTest, EveryKeyTheSourcesNameHasATextInBothLanguages) {
    const std::set<std::string> japanese = KeysOf("ja");
    const std::set<std::string> english = KeysOf("en");
    const std::filesystem::path sources = std::filesystem::path(GAME_SOURCE_DIR);
    const std::regex literal(R"re("((?:ui|sys|item|icon)_[a-z0-9_]*[a-z0-9])")re");
    int named = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        const std::string path = entry.path().generic_string();
        const std::string relative = std::filesystem::relative(entry.path(), sources).generic_string();
        if (!entry.is_regular_file() || relative.starts_with("engine/") ||
            relative.starts_with("masterdata/") || relative.starts_with("net/messages/") ||
            relative == "playerdata/assets/AssetBundleName.h" || relative == "app/screen/ScenePresenter.cpp" ||
            relative == "puzzle/StageTemplate.cpp" || relative == "puzzle/PuzzleBundleCache.cpp" ||
            relative.find("/testing/") != std::string::npos || path.ends_with("Test.cpp") ||
            !(path.ends_with(".cpp") || path.ends_with(".h")))
            continue;
        std::ifstream in(entry.path());
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it, ++named) {
            const std::string key = (*it)[1];
            EXPECT_TRUE(japanese.contains(key)) << key << " (ja) named in " << relative;
            EXPECT_TRUE(english.contains(key)) << key << " (en) named in " << relative;
        }
    }
    EXPECT_GT(named, 0);
}

}  // namespace
