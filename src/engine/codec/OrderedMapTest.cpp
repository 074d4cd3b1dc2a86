#include "engine/codec/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

template <class K, class V>
std::vector<std::pair<K, V>> Entries(const OrderedMap<K, V>& map) {
    return {map.begin(), map.end()};
}

TEST(OrderedMapTest, IteratesInFirstInsertionOrder) {
    OrderedMap<int, int> map;
    map[7] = 1;
    map[3] = 2;
    map.insert_or_assign(9, 4);
    map[7] += 10;  // an existing key keeps its place
    EXPECT_FALSE(map.insert_or_assign(3, 5));
    EXPECT_EQ(Entries(map), (std::vector<std::pair<int, int>>{{7, 11}, {3, 5}, {9, 4}}));

    map.clear();
    map[3] = 0;
    map[7] = 0;
    EXPECT_EQ(Entries(map), (std::vector<std::pair<int, int>>{{3, 0}, {7, 0}}));
}

TEST(OrderedMapTest, EraseKeepsOrderAndLookupsOfTheRest) {
    OrderedMap<std::string, int> map{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
    EXPECT_EQ(map.erase("b"), 1u);
    EXPECT_EQ(map.erase("b"), 0u);
    EXPECT_EQ(map.at("c"), 3);
    EXPECT_EQ(map.find("d")->second, 4);
    map["b"] = 5;  // re-added at the end
    EXPECT_EQ(Entries(map),
              (std::vector<std::pair<std::string, int>>{{"a", 1}, {"c", 3}, {"d", 4}, {"b", 5}}));
    EXPECT_EQ(map.get("zz"), nullptr);
    EXPECT_EQ(map.find("zz"), map.end());
    EXPECT_THROW(map.at("zz"), std::out_of_range);
}

TEST(OrderedMapTest, EqualityDependsOnOrder) {
    const OrderedMap<int, int> ab{{1, 1}, {2, 2}};
    const OrderedMap<int, int> ba{{2, 2}, {1, 1}};
    EXPECT_EQ(ab, (OrderedMap<int, int>{{1, 1}, {2, 2}}));
    EXPECT_NE(ab, ba);
}

}  // namespace
}  // namespace engine
