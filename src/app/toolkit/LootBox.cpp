/*
 * Draws ids at random from a table of id and value entries and reports their odds as text. The
 * table type decides how a value is read: as a weight against the sum, with at most one id per
 * draw, or as each entry's own chance, with several hits possible. With limited stock a draw
 * erases what it hit from the table, which is held by shared pointer, so other holders see it
 * shrink. Simulation calls Draw repeatedly and then puts the table back, while Probability works
 * from the values without drawing.
 */
#include "app/toolkit/LootBox.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/platform/Random.h"

namespace Nimbel {

namespace {

// A float as the game's inspection texts show it: up to seven significant digits.
std::string FloatText(float value) {
    char buffer[32];
    // One third comes out as 0.3333333, and trailing zeros are dropped, so a half is 0.5.
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}

}  // namespace

// A null table is replaced by an empty one, so the other methods can use _table without a check.
LootBox::LootBox(std::shared_ptr<Table> table, TableType tableType, StockType stockType)
    : _tableType(tableType),
      _stockType(stockType),
      _table(table ? std::move(table) : std::make_shared<Table>()) {}

// Erases the first equal entry only, so duplicates act as separate pieces of stock.
void LootBox::Remove(const Data& drawn) {
    auto it = std::find(_table->begin(), _table->end(), drawn);
    if (it != _table->end()) _table->erase(it);
}

std::vector<int32_t> LootBox::Draw(float bonusRate) {
    std::vector<int32_t> result;
    Table& table = *_table;
    if (table.empty()) return result;
    switch (_tableType) {
        case TableType::Weight: {
            int32_t sum = 0;
            for (const Data& d : table) sum += d.Value;
            // Range leaves out its upper bound, so r is at most sum - 1. If all values are zero, r
            // stays 0 and nothing is drawn. bonusRate plays no part for weights.
            int32_t r = sum == 0 ? 0 : engine::Random::Range(0, sum);
            for (const Data& d : table) {
                // With values 10, 30, 60 and r = 35, the first entry leaves 25 and the second -5,
                // so the second is drawn. An entry of value 0 cannot turn r negative and is never
                // drawn.
                r -= d.Value;
                if (r < 0) {
                    Data drawn = d;
                    result.push_back(drawn.DataId);
                    // Erasing invalidates the loop's iterators, so the break must follow directly.
                    if (_stockType == StockType::Limited) Remove(drawn);
                    break;
                }
            }
            return result;
        }
        case TableType::IndividualPercent:
        case TableType::IndividualPermill: {
            float divisor = _tableType == TableType::IndividualPercent ? 100.0f : 1000.0f;
            // Backwards, so that removing a hit leaves the entries still to test in place.
            for (size_t i = table.size(); i-- > 0;) {
                Data entry = table[i];
                // A value of 250 in a permill table with a bonus rate of 2 gives 0.25 * 2 = 0.5.
                float p = static_cast<float>(entry.Value) / divisor * bonusRate;
                // Certain hits and certain misses are settled without taking a number from the
                // generator.
                bool hit = p >= 1 || (p > 0 && engine::Random::Value() < p);
                if (!hit) continue;
                // Ids are collected from the back of the table to the front.
                result.push_back(entry.DataId);
                // If an equal entry stands earlier, that one is erased and the tested one moves
                // down to i - 1 in its place. In A, B, A with a hit at index 2, B, A remain and
                // both still get their test.
                if (_stockType == StockType::Limited) Remove(entry);
            }
            return result;
        }
    }
    return result;
}

LootBox::Table LootBox::CreateTableData(const std::vector<int32_t>& dataIds,
                                        const std::vector<int32_t>& data) {
    Table table;
    // Surplus elements of the longer list are ignored.
    size_t n = std::min(dataIds.size(), data.size());
    table.reserve(n);
    for (size_t i = 0; i < n; ++i) table.push_back({dataIds[i], data[i]});
    return table;
}

bool LootBox::Bernoulli(float probability) {
    if (probability >= 1) return true;
    if (probability <= 0) return false;
    return engine::Random::Value() < probability;
}

std::vector<std::string> LootBox::Simulation(int32_t count) {
    // Limited draws use the table up from round to round, so later rounds see only what is left;
    // the copy brings it back afterwards.
    Table saved = *_table;
    // Lists ids in the order they were first drawn, which is also the order of the returned lines.
    std::vector<std::pair<int32_t, int32_t>> tally;
    for (int32_t n = 0; n < count; ++n) {
        for (int32_t id : Draw(1.0f)) {
            auto it = std::find_if(tally.begin(), tally.end(), [id](const auto& t) { return t.first == id; });
            if (it == tally.end()) {
                tally.emplace_back(id, 1);
            } else {
                ++it->second;
            }
        }
    }
    *_table = std::move(saved);
    std::vector<std::string> lines;
    lines.reserve(tally.size());
    for (const auto& [id, times] : tally) lines.push_back(std::to_string(id) + ":" + std::to_string(times));
    return lines;
}

std::vector<std::string> LootBox::Probability() const {
    std::vector<std::pair<int32_t, float>> shares;
    if (_tableType == TableType::Weight) {
        int32_t sum = 0;
        for (const Data& d : *_table) sum += d.Value;
        for (const Data& d : *_table) {
            shares.emplace_back(d.DataId, static_cast<float>(d.Value) / static_cast<float>(sum));
        }
    } else {
        float divisor = _tableType == TableType::IndividualPercent ? 100.0f : 1000.0f;
        // The chance is given without a bonus rate and is not capped at 1.
        for (const Data& d : *_table) shares.emplace_back(d.DataId, static_cast<float>(d.Value) / divisor);
    }
    // Highest share first; being stable, the sort keeps entries with equal shares in table order.
    std::stable_sort(shares.begin(), shares.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<std::string> lines;
    lines.reserve(shares.size());
    for (const auto& [id, share] : shares)
        lines.push_back("[" + std::to_string(id) + ", " + FloatText(share) + "]");
    return lines;
}

std::string LootBox::ToString() const {
    // The namespace is spelled out because the member ToString hides the free functions of that
    // name.
    return std::string("Table:") + Nimbel::ToString(_tableType) + " Stock:" + Nimbel::ToString(_stockType);
}

const char* ToString(LootBox::TableType type) {
    switch (type) {
        case LootBox::TableType::Weight:
            return "Weight";
        case LootBox::TableType::IndividualPercent:
            return "IndividualPercent";
        case LootBox::TableType::IndividualPermill:
            return "IndividualPermill";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

const char* ToString(LootBox::StockType type) {
    switch (type) {
        case LootBox::StockType::Unlimited:
            return "Unlimited";
        case LootBox::StockType::Limited:
            return "Limited";
    }
    return "";
}

}  // namespace Nimbel
