// Master data at the size of a real download: decoding the payload into the 31 tables, and a cold load
// of the 31 cached tables from disk.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ScratchGame.h"
#include "engine/codec/JsonConverter.h"
#include "engine/codec/Serializer.h"
#include "engine/platform/PersistentData.h"
#include "masterdata/DataTableProperty.h"
#include "store/SaveFolder.h"
#include "store/SaveName.h"

namespace {

using Tarka::Setting::Datatable;

// How many rows a table gets: the big tables of a live game, a handful for the rest.
int RowCount(const std::string& name) {
    if (name == "spot_stage") return 8000;
    if (name == "puzzle_item" || name == "item" || name == "spot_drop_group") return 5000;
    if (name == "challenge" || name == "shop_group" || name == "spot_treasure_group") return 1500;
    if (name == "quest" || name == "deco" || name == "location_skin" || name == "character_reward")
        return 800;
    if (name == "setting") return 1;
    return 150;
}

// One table's JSON text: the row type's own columns (taken from its formatter), every row with
// varied values, lists of a dozen ints and short strings.
template <class T>
std::string TableJson() {
    const auto blank = nlohmann::ordered_json::parse(
        engine::codec::JsonConverter::ToJson(engine::codec::Serializer::Serialize(T())));
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    const int count = RowCount(T::Name);
    for (int i = 0; i < count; ++i) {
        nlohmann::ordered_json row = nlohmann::ordered_json::object();
        int column = 0;
        for (const auto& [key, value] : blank.items()) {
            ++column;
            if (key == "id") {
                row[key] = i + 1;
            } else if (value.is_array()) {
                nlohmann::ordered_json list = nlohmann::ordered_json::array();
                for (int k = 0; k < 12; ++k) list.push_back(i * 12 + k);
                row[key] = list;
            } else if (value.is_null()) {
                row[key] = key + "_" + std::to_string(i);
            } else {
                row[key] = (i * 7919 + column * 104729) % 100000 - 1000;
            }
        }
        rows.push_back(std::move(row));
    }
    return rows.dump();
}

// Only the property types matter when walking the tables to build or measure the payload.
const DataTableProperty kShape;

const RemoteMasterData& Payload() {
    // Built while a benchmark's game is composed: the row columns come from the serializer chain.
    static const RemoteMasterData payload = [] {
        RemoteMasterData data;
        DataTableProperty::ForEachTable(kShape, [&](auto& table, auto member) {
            using Row = typename std::decay_t<decltype(*table)>::Row::element_type;
            data.*member = TableJson<Row>();
        });
        return data;
    }();
    return payload;
}

std::size_t PayloadBytes() {
    std::size_t bytes = 0;
    DataTableProperty::ForEachTable(kShape,
                                    [&](auto&, auto member) { bytes += (Payload().*member)->size(); });
    return bytes;
}

int RowTotal() {
    int rows = 0;
    DataTableProperty::ForEachTable(kShape, [&](auto& table, auto) {
        using Row = typename std::decay_t<decltype(*table)>::Row::element_type;
        rows += RowCount(Row::Name);
    });
    return rows;
}

void DecodePayloadIntoTables(benchmark::State& state) {
    ScratchGame game;
    const RemoteMasterData& payload = Payload();
    for (auto _ : state) {
        DataTableProperty tables;
        DataTableProperty::ForEachTable(tables, [&](auto& table, auto member) {
            using Table = std::decay_t<decltype(*table)>;
            table = Table::FromJson(*(payload.*member));
        });
        benchmark::DoNotOptimize(tables);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(PayloadBytes()));
    state.counters["json_bytes"] = static_cast<double>(PayloadBytes());
    state.counters["rows"] = static_cast<double>(RowTotal());
}
BENCHMARK(DecodePayloadIntoTables)->Unit(benchmark::kMillisecond);

// The 31 cache files written by a download, then read back as at start-up.
void ColdLoadOfCachedTables(benchmark::State& state) {
    ScratchGame game;
    const RemoteMasterData& payload = Payload();
    if (!DataTableProperty(kShape).Update(payload).empty())
        state.SkipWithError("a cache file was not replaced");
    std::int64_t cacheBytes = 0;
    std::int64_t largestCache = 0;
    DataTableProperty::ForEachTable(kShape, [&](auto& table, auto) {
        using Row = typename std::decay_t<decltype(*table)>::Row::element_type;
        const auto read = engine::PersistentData::Read(std::string(SaveFolder::MasterData) + "/" +
                                                       SaveName::DataTableName(Row::Name));
        cacheBytes += static_cast<std::int64_t>(read.data.size());
        largestCache = std::max(largestCache, static_cast<std::int64_t>(read.data.size()));
    });
    for (auto _ : state) {
        DataTableProperty tables;
        tables.LoadFromLocal();
        if (tables.HasEmpty()) state.SkipWithError("a cache file is missing");
        benchmark::DoNotOptimize(tables);
    }
    state.SetBytesProcessed(state.iterations() * cacheBytes);
    state.counters["cache_bytes"] = static_cast<double>(cacheBytes);
    // What the store's file-size cap ("local_store_max_file_bytes") must stay well above.
    state.counters["largest_cache_bytes"] = static_cast<double>(largestCache);
}
BENCHMARK(ColdLoadOfCachedTables)->Unit(benchmark::kMillisecond);

}  // namespace
