/*
 * Pins down the two input checks with tables of texts and expected answers. The parser's table
 * holds both ends of the 32-bit range with the first value beyond each, while the other table
 * shows that the button's check is much looser than the parse.
 */
#include "title/migration/MigrationInputRule.h"

#include <gtest/gtest.h>

namespace {

TEST(MigrationInputRuleTest, TheUserIdParsesAsASigned32BitNumberWithWhiteSpaceAround) {
    // The accepted rows cover trimming, signs and leading zeros. The refused ones cover inner
    // spaces, separators, a lone sign and digits or spaces outside ASCII. The twenty-digit row
    // would not fit 64 bits either, so it relies on the range check inside the loop.
    const std::pair<const char*, std::optional<int32_t>> cases[] = {
        {"42", 42},
        {" 42 ", 42},
        {"\t\n42\r\n", 42},
        {"+42", 42},
        {"-42", -42},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"4 2", std::nullopt},
        {"42a", std::nullopt},
        {"a42", std::nullopt},
        {"4,2", std::nullopt},
        {"4.2", std::nullopt},
        {"+-42", std::nullopt},
        {"- 42", std::nullopt},
        {"+", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"\xE3\x80\x80"
         "42",
         std::nullopt},                              // an ideographic space is no number's white space
        {"\xEF\xBC\x94\xEF\xBC\x92", std::nullopt},  // full-width digits
    };
    for (const auto& [text, expected] : cases) {
        // Names the failing row in its printed form, which keeps control characters and multi-byte
        // text readable.
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_EQ(MigrationInputRule::ParseUserId(text), expected);
    }
}

TEST(MigrationInputRuleTest, BothFieldsMustHoldMoreThanWhiteSpace) {
    struct Case {
        const char* code;
        const char* userId;
        bool can;
    };
    // A row is true only if both texts hold something visible; the multi-byte rows show that white
    // space beyond ASCII counts as blank too.
    const Case cases[] = {
        {"", "", false},
        {"abc", "", false},
        {"", "42", false},
        {"abc", " \t ", false},
        {"\xE3\x80\x80", "42", false},  // U+3000
        {"\xC2\xA0", "42", false},      // U+00A0
        {"\xE2\x80\x8A\xE2\x80\xA8", "42", false},
        {"abc", "42", true},
        {" abc ", "x", true},  // the parse decides later
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.code) + " / " + testing::PrintToString(c.userId));
        EXPECT_EQ(MigrationInputRule::CanMigrate(c.code, c.userId), c.can);
    }
}

}  // namespace
