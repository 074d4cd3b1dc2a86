/*
 * Pins down how ratio texts are read, how percentages are written and how prizes are summed by
 * rarity.
 */
#include "shop/gacha/GachaRatio.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(GachaRatioTest, ARatioIsOneDecimalNumberAndShowsWithAPoint) {
    // "1.5%", "1,5" and "0x10" each start with a readable number and still give 0, because
    // something is left over.
    const struct {
        const char* text;
        float value;
    } cases[] = {{"1.5", 1.5f},   {" 2 ", 2},       {"\t80\n", 80}, {"33.333333", 33.333333f}, {"0", 0},
                 {"+4.25", 4.25f}, {"1e1", 10},     {"abc", 0},     {"", 0},                   {"  ", 0},
                 {"1.5%", 0},      {"1,5", 0},      {"1.5 2", 0},   {"nan", 0},                {"inf", 0},
                 {"0x10", 0},      {"-1", -1}};
    for (const auto& c : cases) EXPECT_EQ(GachaRatio::Parse(c.text), c.value) << c.text;

    // At most seven significant digits: 12345678 has eight, so it is rounded to 1.234568 and
    // switches to an exponent.
    const struct {
        float value;
        const char* text;
    } shown[] = {{2, "2%"}, {3, "3%"}, {1.5f, "1.5%"}, {0, "0%"}, {33.333333f, "33.33333%"}, {100, "100%"},
                 {0.0001234f, "0.0001234%"}, {12345678, "1.234568e+07%"}};
    for (const auto& c : shown) EXPECT_EQ(GachaRatio::Format(c.value), c.text) << c.value;
}

TEST(GachaRatioTest, RaritiesSumTheirPrizesHighestFirst) {
    GachaData data;
    // These ratios are exact in binary, so the sums compare exactly. The two prizes of rarity 3
    // give 1.5 + 1.5 = 3, and "abc" leaves rarity 4 listed with 0.
    for (const auto& [rarity, ratio] : std::vector<std::pair<int32_t, const char*>>{
             {3, "1.5"}, {5, "2"}, {3, "1.5"}, {4, "abc"}, {1, "0.25"}})
        data.Items.push_back({ItemData(ItemType::Booster, 1, 1), rarity, ratio});
    EXPECT_EQ(GachaRatio::RarityTotals(data),
              (std::vector<std::pair<int32_t, float>>{{5, 2}, {4, 0}, {3, 3}, {1, 0.25f}}));
    EXPECT_TRUE(GachaRatio::RarityTotals(GachaData{}).empty());
}

}  // namespace
