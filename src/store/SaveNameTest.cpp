/*
 * Checks cache file names against known MD5 values and for their form.
 */
#include "store/SaveName.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

TEST(SaveNameTest, DataTableNameIsTheLowercaseMd5OfTheUtf8NameThenPdt) {
    // The empty name still has a hash, and the Japanese one pins the hash to UTF-8 bytes.
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e.pdt"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72.pdt"},
        {"spot_stage", "700c11ce3ea8a5c5473c8672f133ce34.pdt"},
        {"テキスト", "fe9ebd82f9a6a5cf33f19b18b06e6313.pdt"},
    };
    const std::regex form("[0-9a-f]{32}\\.pdt");
    for (const auto& c : cases) {
        const std::string file = SaveName::DataTableName(c.name);
        EXPECT_EQ(file, c.file) << c.name;
        EXPECT_TRUE(std::regex_match(file, form)) << file;
        // The same name must give the same file, or a cached table would not be found again.
        EXPECT_EQ(SaveName::DataTableName(c.name), file);
    }
}

}  // namespace
