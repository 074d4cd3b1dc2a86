/*
 * Pins down the map's contract from outside: iteration follows first insertion, erasing leaves the
 * others in order, and moving a key to the back gives the same map as erase followed by insert.
 * Order and values are mostly checked together, by flattening the map into a vector of pairs and
 * comparing it with a literal. Two tests also bound the cost of re-listing 10000 keys. They count
 * hash calls instead of time, through a static counter that has to be zeroed after the map is
 * filled.
 */
#include "engine/codec/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

template <class K, class V>
std::vector<std::pair<K, V>> Entries(const OrderedMap<K, V>& map) {
    // No iterator converts to a pair, so the braces select the vector's range constructor and not
    // its element list.
    return {map.begin(), map.end()};
}

TEST(OrderedMapTest, IteratesInFirstInsertionOrder) {
    OrderedMap<int, int> map;
    map[7] = 1;
    map[3] = 2;
    map.insert_or_assign(9, 4);
    map[7] += 10;  // an existing key keeps its place
    // False means that the key was already there: its value is replaced and its place stays.
    EXPECT_FALSE(map.insert_or_assign(3, 5));
    EXPECT_EQ(Entries(map), (std::vector<std::pair<int, int>>{{7, 11}, {3, 5}, {9, 4}}));

    map.clear();
    // The keys return in the opposite order to before, so a position surviving the clear would
    // show up here.
    map[3] = 0;
    map[7] = 0;
    EXPECT_EQ(Entries(map), (std::vector<std::pair<int, int>>{{3, 0}, {7, 0}}));
}

TEST(OrderedMapTest, EraseKeepsOrderAndLookupsOfTheRest) {
    OrderedMap<std::string, int> map{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
    EXPECT_EQ(map.erase("b"), 1u);
    EXPECT_EQ(map.erase("b"), 0u);
    // The entries behind the erased one are the ones whose stored positions could go stale, so
    // both are looked up.
    EXPECT_EQ(map.at("c"), 3);
    EXPECT_EQ(map.find("d")->second, 4);
    map["b"] = 5;  // re-added at the end
    EXPECT_EQ(Entries(map),
              (std::vector<std::pair<std::string, int>>{{"a", 1}, {"c", 3}, {"d", 4}, {"b", 5}}));
    // A missing key has three outcomes: null from get, the end iterator from find, an exception
    // from at.
    EXPECT_EQ(map.get("zz"), nullptr);
    EXPECT_EQ(map.find("zz"), map.end());
    EXPECT_THROW(map.at("zz"), std::out_of_range);
}

// Counts the hashes a map computes: each one is a step of work on a key.
struct CountingHash {
    // Static, so that a test can read the count without reaching the hash object inside the map.
    static inline std::size_t calls = 0;
    std::size_t operator()(int key) const {
        ++calls;
        return std::hash<int>{}(key);
    }
};

TEST(OrderedMapTest, ReListingEveryKeyCostsAFewStepsEachAndKeepsTheOrder) {
    constexpr int count = 10000;
    OrderedMap<int, int, CountingHash> map;
    for (int key = 0; key < count; ++key) map[key] = key;
    // Erased and added again, front first, as a server list taken twice does: each key moves to the end.
    CountingHash::calls = 0;
    for (int key = 0; key < count; ++key) {
        map.erase(key);
        map.insert_or_assign(key, key + 1);
    }
    // The bound is 80000 hashes. An erase at the front that hashed the 9999 remaining keys again
    // would need about 100 million.
    EXPECT_LT(CountingHash::calls, 8u * count);
    ASSERT_EQ(map.size(), static_cast<std::size_t>(count));
    // Key 0 moved to the end first and key 9999 last, so a full pass restores ascending order.
    int expected = 0;
    for (const auto& [key, value] : map) {
        ASSERT_EQ(key, expected);
        ASSERT_EQ(value, expected + 1);
        ++expected;
    }
}

TEST(OrderedMapTest, MovingToTheBackIsEraseThenInsertInOneLookup) {
    const struct {
        int key;
        std::vector<std::pair<int, int>> after;
        bool added;
    } cases[] = {
        {1, {{2, 20}, {3, 30}, {1, 7}}, false},
        {2, {{1, 10}, {3, 30}, {2, 7}}, false},
        {3, {{1, 10}, {2, 20}, {3, 7}}, false},
        {4, {{1, 10}, {2, 20}, {3, 30}, {4, 7}}, true},
    };
    // The keys cover the front, the middle, the entry already last, and one that is absent and so
    // gets added.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        OrderedMap<int, int> map{{1, 10}, {2, 20}, {3, 30}};
        OrderedMap<int, int> erased = map;
        erased.erase(c.key);
        erased.insert_or_assign(c.key, 7);
        EXPECT_EQ(map.insert_or_move_to_back(c.key, 7), c.added);
        EXPECT_EQ(Entries(map), c.after);
        EXPECT_EQ(map, erased);
        // The lookup has to follow the entry to its new place.
        EXPECT_EQ(map.at(c.key), 7);
    }

    // A whole list taken again, front first: one hash a key, and the order and values of the list.
    constexpr int count = 10000;
    OrderedMap<int, int, CountingHash> map;
    for (int key = 0; key < count; ++key) map[key] = key;
    CountingHash::calls = 0;
    for (int round = 1; round <= 3; ++round) {
        for (int key = 0; key < count; ++key) map.insert_or_move_to_back(key, key + round);
    }
    // Three rounds of 10000 calls allow 30000 hashes, which leaves none for hashing stored keys
    // again.
    EXPECT_LE(CountingHash::calls, 3u * count);
    int expected = 0;
    for (const auto& [key, value] : map) {
        ASSERT_EQ(key, expected);
        ASSERT_EQ(value, expected + 3);
        ASSERT_EQ(map.find(key)->second, expected + 3);
        ++expected;
    }
    // The loop would also pass on a map that ended early, so the number of entries is checked
    // apart.
    EXPECT_EQ(expected, count);
}

TEST(OrderedMapTest, HolesLeftByErasesAreNeitherSeenNorFound) {
    OrderedMap<int, int> map;
    for (int key = 0; key < 10; ++key) map[key] = key * 10;
    // Erases from both ends and the middle, enough that the holes get closed up on the way.
    for (int key : {0, 1, 9, 4, 5, 6, 2}) map.erase(key);
    EXPECT_EQ(Entries(map), (std::vector<std::pair<int, int>>{{3, 30}, {7, 70}, {8, 80}}));
    EXPECT_EQ(map.find(7)->second, 70);
    EXPECT_EQ(map.get(4), nullptr);
    EXPECT_EQ(map.at(8), 80);
    // Key 1 was erased above, so it comes back behind 8 and not in its old place at the front.
    map[1] = 11;
    EXPECT_EQ(map, (OrderedMap<int, int>{{3, 30}, {7, 70}, {8, 80}, {1, 11}}));
    for (int key : {3, 7, 8, 1}) map.erase(key);
    EXPECT_TRUE(map.empty());
    // With every entry erased, begin must not stop at a hole.
    EXPECT_EQ(map.begin(), map.end());
    map[5] = 5;
    EXPECT_EQ(Entries(map), (std::vector<std::pair<int, int>>{{5, 5}}));
}

TEST(OrderedMapTest, EqualityDependsOnOrder) {
    const OrderedMap<int, int> ab{{1, 1}, {2, 2}};
    const OrderedMap<int, int> ba{{2, 2}, {1, 1}};
    EXPECT_EQ(ab, (OrderedMap<int, int>{{1, 1}, {2, 2}}));
    EXPECT_NE(ab, ba);
}

}  // namespace
}  // namespace engine
