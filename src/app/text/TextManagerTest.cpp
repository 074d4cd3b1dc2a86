/*
 * Checks key lookup and placeholder replacement against the English texts in the test data. The
 * fixture points the resources at that data and loads the language before each test, so lookups go
 * through the shared instance. Tests of plain replacement need no texts and run without the
 * fixture.
 */
#include "app/text/TextManager.h"

#include <gtest/gtest.h>

#include "engine/platform/Resources.h"
#include "engine/testing/EngineFixture.h"

namespace {

class TextManagerTest : public engine::testing::EngineFixture {
protected:
    // The order matters: the base fixture comes first, and the resource root must be set before
    // LoadFromFile reads from it.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Resources::SetRoot(GAME_TESTDATA_DIR);
        TextManager::Instance().LoadFromFile("en");
    }
};

TEST_F(TextManagerTest, LookupsOfBlankMissingAndPresentKeys) {
    EXPECT_EQ(TextManager::Get(""), "");
    EXPECT_EQ(TextManager::Get("   "), "");
    EXPECT_EQ(TextManager::Get(" \t\n"), "");
    // Blank by Unicode white space: ideographic, no-break and en spaces.
    EXPECT_EQ(TextManager::Get("\u3000"), "");
    EXPECT_EQ(TextManager::Get("\u00A0 \u3000\u2002"), "");
    // One character that is not white space makes the key count, and it comes back whole, leading
    // space included.
    EXPECT_EQ(TextManager::Get("\u3000x"), "\u3000x");
    EXPECT_EQ(TextManager::Get("\u3001"), "\u3001");  // an ideographic comma is no space
    EXPECT_EQ(TextManager::Get("no_such_key"), "no_such_key");
    EXPECT_EQ(TextManager::Get("item_ruby"), "Ruby");
    // The operator skips the blank test of Get but shares its fallback to the key.
    EXPECT_EQ(TextManager::Instance()["no_such_key"], "no_such_key");

    // The fallback replaces the key as the answer for a miss, and is ignored when a text exists.
    EXPECT_EQ(TextManager::Get("no_such_key", "fallback"), "fallback");
    EXPECT_EQ(TextManager::Get("item_ruby", "fallback"), "Ruby");
    EXPECT_TRUE(TextManager::HasKey("item_ruby"));
    EXPECT_FALSE(TextManager::HasKey("ITEM_RUBY"));  // keys are case-sensitive
}

TEST(TextReplaceTest, PlaceholdersByName) {
    struct Case {
        const char* input;
        const char* key;
        const char* value;
        const char* expected;
    };
    // Names must match exactly, up to the closing brace and in case, so "${ab}" and "${A}" are not
    // "${a}". In "a$$b$$$" the two pairs shrink to one sign each and the odd last one stays,
    // giving "a$b$$".
    const Case cases[] = {
        {"${a} and ${a}", "a", "3", "3 and 3"},
        {"no placeholder", "a", "3", "no placeholder"},
        {"${A} stays", "a", "3", "${A} stays"},
        {"$a {a} $ {a}", "a", "3", "$a {a} $ {a}"},
        {"${ab}${a}", "a", "x", "${ab}x"},
        {"${a}", "a", "${a}", "${a}"},  // the value is not scanned again
        // A value is taken as it is, apart from "$$" standing for one dollar sign.
        {"Hi ${name}!", "name", "$0 $& $1 $' $`", "Hi $0 $& $1 $' $`!"},
        {"Hi ${name}!", "name", "a$$b$$$", "Hi a$b$$!"},
        {"${a}", "a", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextManager::Replace(c.input, c.key, c.value), c.expected) << c.input << " / " << c.value;
    }
}

TEST(TextReplaceTest, NumbersInPlaceholders) {
    EXPECT_EQ(TextManager::Replace("${a}+${a}", "a", 3), "3+3");
    EXPECT_EQ(TextManager::Replace("${a}", "a", -42), "-42");
    EXPECT_EQ(TextManager::Replace("${a}", "a", 1234567), "1234567");
    // The percent sign is ordinary text after the placeholder.
    EXPECT_EQ(TextManager::Replace("${rate}%", "rate", 12.345f, 1), "12.3%");
    EXPECT_EQ(TextManager::Replace("${rate}", "rate", 1.5f, 2), "1.50");
    // With 0 digits the decimal point goes as well.
    EXPECT_EQ(TextManager::Replace("${rate}", "rate", 2.0f, 0), "2");
}

TEST_F(TextManagerTest, ReplaceWithKeyLooksTheTextUpFirst) {
    EXPECT_EQ(TextManager::ReplaceWithKey("ui_level", "level", 12), "Lv.12");
    // A string literal picks the string_view overload, the numbers around it the integer and float
    // ones.
    EXPECT_EQ(TextManager::ReplaceWithKey("ui_shop_count", "count", "many"), "xmany");
    EXPECT_EQ(TextManager::ReplaceWithKey("ui_level", "level", 0.5f, 1), "Lv.0.5");
    // The missing key comes back as its own text, and its placeholder is then filled.
    EXPECT_EQ(TextManager::ReplaceWithKey("missing_${level}", "level", 3), "missing_3");
}

}  // namespace
