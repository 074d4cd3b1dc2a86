/*
 * Runs one table of texts through ParseSearchUserId and compares each result with the expected id
 * or with no id.
 */
#include "social/friend/FriendSearchText.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(FriendSearchTextTest, OnlyAWholeSignedDecimalInRangeIsAUserId) {
    const struct {
        const char* text;
        // An empty optional marks a text that must be refused, which keeps a refusal apart from
        // the id 0.
        std::optional<std::int32_t> id;
    } cases[] = {
        {"42", 42},
        {" 42", 42},
        {"42 ", 42},
        {"\t100001\n", 100001},
        {"-7", -7},
        {"+5", 5},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"12ab", std::nullopt},
        {"4 2", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"0x10", std::nullopt},
        {"4.0", std::nullopt},
        {"\xef\xbc\x94\xef\xbc\x92", std::nullopt},  // full-width digits
    };
    // The quotes make blanks and the empty text visible in a failure message, and EXPECT lets the
    // remaining rows run.
    for (const auto& c : cases) EXPECT_EQ(ParseSearchUserId(c.text), c.id) << '"' << c.text << '"';
}

}  // namespace
