/*
 * Checks which ids a LootBox draws and also how many random numbers it uses up doing so. The draw
 * tests seed the shared generator, read the numbers a draw is about to see, seed it again with the
 * same value and compare the draw with a prediction made from them. One more float read after the
 * draw shows whether the box took too many or too few. The stock tests keep their own pointer to
 * the table, so they can watch it shrink.
 */
#include "app/toolkit/LootBox.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Random.h"

namespace Nimbel {
namespace {

using Ids = std::vector<int32_t>;
using TableType = LootBox::TableType;
using StockType = LootBox::StockType;

// The floats the generator gives after seeding, to predict draws with.
std::vector<float> FloatsAfter(uint64_t seed, int count) {
    // This leaves the generator count floats past the seed, so a caller has to seed again before
    // the draw it wants to predict.
    engine::Random::InitState(seed);
    std::vector<float> values;
    for (int i = 0; i < count; ++i) values.push_back(engine::Random::Value());
    return values;
}

class LootBoxTest : public ::testing::Test {
protected:
    // The generator is shared by the whole process, so a seed left in place would carry over into
    // the next test.
    void TearDown() override { engine::Random::Reset(); }
};

TEST_F(LootBoxTest, AWeightPickWalksTheTableWithOneRandomInt) {
    LootBox box({{1, 1}, {2, 3}}, TableType::Weight, StockType::Unlimited);
    std::vector<bool> seen(4, false);
    for (uint64_t seed = 1; seed <= 64; ++seed) {
        engine::Random::InitState(seed);
        // The weights 1 and 3 add up to 4, and the upper bound is exclusive. An r of 0 falls to id
        // 1, and 1, 2 and 3 fall to id 2.
        int32_t r = engine::Random::Range(0, 4);
        // This float follows the int in the sequence, so the generator must be standing just
        // before it once the box has drawn.
        float next = engine::Random::Value();
        engine::Random::InitState(seed);
        EXPECT_EQ(box.Draw(), (Ids{r == 0 ? 1 : 2})) << "r " << r;
        EXPECT_EQ(engine::Random::Value(), next);  // exactly one number was taken
        seen[static_cast<size_t>(r)] = true;
    }
    // The 64 seeds must between them produce each r from 0 to 3, or an edge between two weights
    // could go untested.
    EXPECT_EQ(seen, (std::vector<bool>{true, true, true, true}));

    LootBox zeros({{1, 0}, {2, 0}}, TableType::Weight, StockType::Unlimited);
    // With a zero sum there is nothing to pick from, so the first float after seeding must still
    // be there after the draw.
    float next = FloatsAfter(5, 1)[0];
    engine::Random::InitState(5);
    EXPECT_TRUE(zeros.Draw().empty());
    EXPECT_EQ(engine::Random::Value(), next);
    EXPECT_TRUE(LootBox(LootBox::Table{}, TableType::Weight, StockType::Unlimited).Draw().empty());
}

TEST_F(LootBoxTest, IndividualChancesAreTestedFromTheLastEntryWithOneFloatPerUncertainEntry) {
    // Chances 30 %, 100 %, 70 %, 0 % and 55 %: only the three uncertain ones take a float, last first.
    LootBox box({{1, 30}, {2, 100}, {3, 70}, {4, 0}, {5, 55}}, TableType::IndividualPercent,
                StockType::Unlimited);
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        // Three floats go to ids 5, 3 and 1 in that order. The fourth is the one the generator
        // must give next.
        std::vector<float> v = FloatsAfter(seed, 4);
        Ids expected;
        if (v[0] < 0.55f) expected.push_back(5);
        if (v[1] < 0.70f) expected.push_back(3);
        // Id 2 is certain and goes in without a float, which is why id 1 is compared with v[2]. If
        // a certain or impossible entry took a number, the later comparisons would shift by one.
        expected.push_back(2);
        if (v[2] < 0.30f) expected.push_back(1);
        engine::Random::InitState(seed);
        EXPECT_EQ(box.Draw(), expected) << "seed " << seed;
        EXPECT_EQ(engine::Random::Value(), v[3]);
    }
}

TEST_F(LootBoxTest, CertainAndImpossibleEntriesTakeNoRandomNumber) {
    struct Case {
        LootBox::Table table;
        TableType type;
        float bonus;
        Ids drawn;
    };
    // The bonus can make a chance certain or impossible: 50 per cent times 2 reaches 1, and 500
    // per mille times 0 is 0. A negative value such as -5 counts as no chance.
    const Case cases[] = {
        {{{1, 100}, {2, 0}}, TableType::IndividualPercent, 1, {1}},
        {{{7, 1000}, {8, -5}}, TableType::IndividualPermill, 1, {7}},
        {{{1, 50}, {2, 50}}, TableType::IndividualPercent, 2, {2, 1}},  // both hit: reverse table order
        {{{1, 500}}, TableType::IndividualPermill, 0, {}},
    };
    for (const Case& c : cases) {
        float next = FloatsAfter(9, 1)[0];
        engine::Random::InitState(9);
        LootBox box(c.table, c.type, StockType::Unlimited);
        EXPECT_EQ(box.Draw(c.bonus), c.drawn);
        EXPECT_EQ(engine::Random::Value(), next);
    }
}

TEST_F(LootBoxTest, TheBonusScalesPerMilleChances) {
    // 10 per mille doubled is a 2 % chance.
    LootBox box({{3, 10}}, TableType::IndividualPermill, StockType::Unlimited);
    int hits = 0;
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        float v = FloatsAfter(seed, 1)[0];
        engine::Random::InitState(seed);
        bool hit = !box.Draw(2).empty();
        EXPECT_EQ(hit, v < 0.02f);
        hits += hit;
    }
    // At 2 per cent, 400 seeds should give about 8 hits. The wide bounds only make sure that both
    // outcomes occurred; read as per cent, the entry would hit about 80 times.
    EXPECT_GT(hits, 0);
    EXPECT_LT(hits, 30);
}

TEST_F(LootBoxTest, LimitedStockShortensTheCallersTable) {
    auto table = std::make_shared<LootBox::Table>(LootBox::Table{{4, 1}});
    LootBox weight(table, TableType::Weight, StockType::Limited);
    EXPECT_EQ(weight.Draw(), (Ids{4}));
    EXPECT_TRUE(table->empty());
    // The only entry is gone, so the weights add up to 0 and nothing comes out.
    EXPECT_TRUE(weight.Draw().empty());

    auto drops = std::make_shared<LootBox::Table>(LootBox::CreateTableData({1, 2, 3}, {100, 0, 100}));
    LootBox percent(drops, TableType::IndividualPercent, StockType::Limited);
    // Both certain entries leave within a single draw, and the removal of id 3 must not make the
    // walk miss id 1. Id 2 has no chance and is all that stays.
    EXPECT_EQ(percent.Draw(), (Ids{3, 1}));
    EXPECT_EQ(*drops, (LootBox::Table{{2, 0}}));
    EXPECT_TRUE(percent.Draw().empty());

    // An unlimited table keeps what it draws.
    auto kept = std::make_shared<LootBox::Table>(LootBox::Table{{4, 1}});
    LootBox unlimited(kept, TableType::Weight, StockType::Unlimited);
    EXPECT_EQ(unlimited.Draw(), (Ids{4}));
    EXPECT_EQ(unlimited.Draw(), (Ids{4}));
    EXPECT_EQ(kept->size(), 1u);
}

TEST_F(LootBoxTest, TableDataPairsAsLongAsTheShorterList) {
    EXPECT_EQ(LootBox::CreateTableData({1, 2, 3}, {10, 20}), (LootBox::Table{{1, 10}, {2, 20}}));
    EXPECT_TRUE(LootBox::CreateTableData({}, {1}).empty());
}

TEST_F(LootBoxTest, BernoulliDrawsOnlyForAnUncertainChance) {
    float next = FloatsAfter(3, 1)[0];
    engine::Random::InitState(3);
    // The limits belong to the certain side: exactly 1 is true and exactly 0 is false, both
    // without a number.
    EXPECT_TRUE(LootBox::Bernoulli(1));
    EXPECT_TRUE(LootBox::Bernoulli(1.5f));
    EXPECT_FALSE(LootBox::Bernoulli(0));
    EXPECT_FALSE(LootBox::Bernoulli(-1));
    EXPECT_EQ(engine::Random::Value(), next);
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        float v = FloatsAfter(seed, 1)[0];
        engine::Random::InitState(seed);
        EXPECT_EQ(LootBox::Bernoulli(0.5f), v < 0.5f);
    }
}

TEST_F(LootBoxTest, InspectionTexts) {
    LootBox weight({{1, 1}, {2, 3}, {3, 0}}, TableType::Weight, StockType::Unlimited);
    EXPECT_EQ(weight.ToString(), "Table:Weight Stock:Unlimited");
    // The weights add up to 4, so the chances are 3/4, 1/4 and 0/4, sorted from the highest.
    EXPECT_EQ(weight.Probability(), (std::vector<std::string>{"[2, 0.75]", "[1, 0.25]", "[3, 0]"}));

    auto table = std::make_shared<LootBox::Table>(LootBox::Table{{5, 100}, {6, 0}, {7, 100}});
    LootBox percent(table, TableType::IndividualPercent, StockType::Limited);
    EXPECT_EQ(percent.ToString(), "Table:IndividualPercent Stock:Limited");
    // Ids 5 and 7 tie at 1 and keep their table order, unlike a draw, which would give 7 first.
    EXPECT_EQ(percent.Probability(), (std::vector<std::string>{"[5, 1]", "[7, 1]", "[6, 0]"}));
    // Stock is restored after the simulation: both certain entries come out every time.
    EXPECT_EQ(percent.Simulation(3), (std::vector<std::string>{"7:1", "5:1"}));
    EXPECT_EQ(table->size(), 3u);

    LootBox unlimited({{5, 100}, {7, 100}}, TableType::IndividualPercent, StockType::Unlimited);
    // Nothing leaves an unlimited table, so each of the three draws yields both ids. Id 7 leads
    // because the walk starts at the last entry.
    EXPECT_EQ(unlimited.Simulation(3), (std::vector<std::string>{"7:3", "5:3"}));
    EXPECT_EQ(LootBox(LootBox::Table{}, TableType::IndividualPermill, StockType::Unlimited).ToString(),
              "Table:IndividualPermill Stock:Unlimited");
}

}  // namespace
}  // namespace Nimbel
