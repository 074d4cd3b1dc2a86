#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/TextManager.h"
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

}  // namespace
