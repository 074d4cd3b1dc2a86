// Master data at the size of a real download: decoding the payload into the 31 tables, the master update
// as a download runs it, and a cold load of the 31 cached tables from disk. The ratio rows set the
// payload decode against a simdjson DOM parse of the same texts, the update against simdjson On-Demand
// building rows of the same columns, and the cold load against reading, keying, decrypting and unpacking
// (msgpack-cxx) the same files by hand, at the size of a download and at twice and ten times its rows.
#include <benchmark/benchmark.h>

#include <simdjson.h>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <msgpack.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "RatioBench.h"
#include "RawStore.h"
#include "ScratchGame.h"
#include "engine/codec/JsonConverter.h"
#include "engine/codec/Serializer.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/platform/Device.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScratchFolder.h"
#include "main/ApplicationEntry.h"
#include "masterdata/DataTableProperty.h"
#include "masterdata/MasterData.h"
#include "playerdata/UserSave.h"
#include "playerdata/testing/GameSetUp.h"
#include "store/LocalData.h"
#include "store/LocalStoreSettings.h"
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
std::string TableJson(int scale = 1) {
    const auto blank = nlohmann::ordered_json::parse(
        engine::codec::JsonConverter::ToJson(engine::codec::Serializer::Serialize(T())));
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    const int count = RowCount(T::Name) * (T::Name == "setting" ? 1 : scale);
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

// The payload at `scale` times the rows of a download (the setting table keeps its one row). Built
// while a benchmark's game is composed: the row columns come from the serializer chain.
const RemoteMasterData& Payload(int scale = 1) {
    static std::map<int, RemoteMasterData> payloads;
    const auto found = payloads.find(scale);
    if (found != payloads.end()) return found->second;
    RemoteMasterData& data = payloads[scale];
    DataTableProperty::ForEachTable(kShape, [&](auto& table, auto member) {
        using Row = typename std::decay_t<decltype(*table)>::Row::element_type;
        data.*member = TableJson<Row>(scale);
    });
    return data;
}

std::size_t PayloadBytes(int scale = 1) {
    std::size_t bytes = 0;
    DataTableProperty::ForEachTable(kShape,
                                    [&](auto&, auto member) { bytes += (Payload(scale).*member)->size(); });
    return bytes;
}

std::string SizeLabel(std::string what, std::int64_t scale) {
    return scale == 1 ? what : what + " (" + std::to_string(scale) + "x)";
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

// Each table decoded on its own, as a reader of one table does it: no parser's buffers outlive a table.
void RatioDecodePayload(benchmark::State& state) {
    ScratchGame game;
    const int scale = static_cast<int>(state.range(0));
    const RemoteMasterData& payload = Payload(scale);
    simdjson::dom::parser parser;
    bench::RunRatio(
        state, SizeLabel("master-data payload, 5 MB of JSON to 31 typed tables", scale), 3.0,
        [&] {
            DataTableProperty tables;
            DataTableProperty::ForEachTable(tables, [&](auto& table, auto member) {
                using Table = std::decay_t<decltype(*table)>;
                table = Table::FromJson(*(payload.*member));
            });
            benchmark::DoNotOptimize(tables);
        },
        [&] {
            DataTableProperty::ForEachTable(kShape, [&](auto&, auto member) {
                simdjson::dom::element root;
                if (parser.parse(*(payload.*member)).get(root) != simdjson::SUCCESS)
                    state.SkipWithError("simdjson refused a table");
                benchmark::DoNotOptimize(root);
            });
        });
    state.counters["json_bytes"] = static_cast<double>(PayloadBytes(scale));
}
BENCHMARK(RatioDecodePayload)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(RatioDecodePayload)->Arg(10)->MinTime(3)->Unit(benchmark::kMillisecond);

// The yardstick's row: the columns of a table's row type by kind (whole numbers, strings, lists of whole
// numbers), in one allocation as a row of the table is; rows of few numbers take the small form.
template <std::size_t Numbers>
struct ColumnRow {
    static constexpr std::size_t MaxStrings = 2;
    static constexpr std::size_t MaxLists = 2;
    std::array<std::int32_t, Numbers> numbers{};
    std::array<std::string, MaxStrings> strings;
    std::array<std::vector<std::int32_t>, MaxLists> lists;
};
constexpr std::size_t SmallRow = 16;
constexpr std::size_t LargeRow = 40;

enum class ColumnKind { Number, String, List };

struct Column {
    std::string key;
    ColumnKind kind;
    std::size_t slot;
};

struct Columns {
    std::vector<Column> columns;
    std::size_t numbers = 0;
};

// A table's columns in the order its rows name them, from the row type's own blank row.
template <class T>
Columns ColumnsOf() {
    const auto blank = nlohmann::ordered_json::parse(
        engine::codec::JsonConverter::ToJson(engine::codec::Serializer::Serialize(T())));
    Columns result;
    std::size_t strings = 0, lists = 0;
    for (const auto& [key, value] : blank.items()) {
        if (value.is_array()) {
            result.columns.push_back({key, ColumnKind::List, lists++});
        } else if (value.is_null() || value.is_string()) {
            result.columns.push_back({key, ColumnKind::String, strings++});
        } else {
            result.columns.push_back({key, ColumnKind::Number, result.numbers++});
        }
    }
    if (result.numbers > LargeRow || strings > ColumnRow<LargeRow>::MaxStrings ||
        lists > ColumnRow<LargeRow>::MaxLists)
        throw std::runtime_error("a row type has more columns than the yardstick's row holds");
    return result;
}

// A table's text to rows with simdjson On-Demand: each row's fields matched to the columns by key, its
// values read as their kinds, the rows indexed by id, as a table is.
class OnDemandTables {
public:
    template <std::size_t Numbers>
    struct Table {
        using Row = std::shared_ptr<const ColumnRow<Numbers>>;
        std::vector<Row> rows;
        std::unordered_map<std::int32_t, Row> byId;
    };

    // A table, kept only to stay alive.
    std::shared_ptr<const void> Read(const std::string& text, const Columns& columns) {
        if (columns.numbers <= SmallRow) return Read<SmallRow>(text, columns.columns);
        return Read<LargeRow>(text, columns.columns);
    }

private:
    // The text is copied into one padded buffer that serves every table of the update.
    template <std::size_t Numbers>
    std::shared_ptr<const void> Read(const std::string& text, const std::vector<Column>& columns) {
        if (_padded.size() < text.size() + simdjson::SIMDJSON_PADDING)
            _padded.resize(text.size() + simdjson::SIMDJSON_PADDING);
        std::memcpy(_padded.data(), text.data(), text.size());
        simdjson::ondemand::document document =
            _parser.iterate(simdjson::padded_string_view(_padded.data(), text.size(), _padded.size()));
        auto table = std::make_shared<Table<Numbers>>();
        for (simdjson::ondemand::value element : document.get_array()) {
            auto row = std::make_shared<ColumnRow<Numbers>>();
            std::size_t at = 0;
            for (simdjson::ondemand::field field : element.get_object()) {
                const simdjson::ondemand::raw_json_string key = field.key();
                if (at >= columns.size() || !key.unsafe_is_equal(columns[at].key)) {
                    at = 0;
                    while (at < columns.size() && !key.unsafe_is_equal(columns[at].key)) ++at;
                    if (at == columns.size()) continue;
                }
                const Column& column = columns[at++];
                simdjson::ondemand::value value = field.value();
                switch (column.kind) {
                    case ColumnKind::Number:
                        row->numbers[column.slot] = static_cast<std::int32_t>(value.get_int64().value());
                        break;
                    case ColumnKind::String:
                        row->strings[column.slot] = value.get_string().value();
                        break;
                    case ColumnKind::List: {
                        std::vector<std::int32_t>& list = row->lists[column.slot];
                        for (simdjson::ondemand::value number : value.get_array())
                            list.push_back(static_cast<std::int32_t>(number.get_int64().value()));
                        break;
                    }
                }
            }
            table->rows.push_back(std::move(row));
        }
        table->byId.reserve(table->rows.size());
        for (const auto& row : table->rows) table->byId.insert_or_assign(row->numbers[0], row);
        return table;
    }

    simdjson::ondemand::parser _parser;
    std::vector<char> _padded;
};

// The decode of a master update as a download runs it (DataTableProperty::Decode, the step of Update
// before the 31 cache writes, whose flushes to the disk the save rows measure), against simdjson
// On-Demand building rows of the same columns from the same texts. Each side starts each update
// afresh: the product's parser buffers live for one update, the yardstick's parser and padded buffer
// likewise.
void RatioMasterUpdate(benchmark::State& state) {
    ScratchGame game;
    const int scale = static_cast<int>(state.range(0));
    const RemoteMasterData& payload = Payload(scale);
    std::vector<Columns> columns;
    DataTableProperty::ForEachTable(kShape, [&](auto& table, auto) {
        using Row = typename std::decay_t<decltype(*table)>::Row::element_type;
        columns.push_back(ColumnsOf<Row>());
    });
    bench::RunRatio(
        state, SizeLabel("master update's decode, 5 MB of JSON to 31 typed tables", scale), 2.0,
        [&] { benchmark::DoNotOptimize(DataTableProperty::Decode(payload)); },
        [&] {
            OnDemandTables reader;
            std::vector<std::shared_ptr<const void>> tables;
            std::size_t index = 0;
            DataTableProperty::ForEachTable(kShape, [&](auto&, auto member) {
                tables.push_back(reader.Read(*(payload.*member), columns[index++]));
            });
            benchmark::DoNotOptimize(tables);
        });
    state.counters["json_bytes"] = static_cast<double>(PayloadBytes(scale));
}
BENCHMARK(RatioMasterUpdate)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(RatioMasterUpdate)->Arg(10)->MinTime(3)->Unit(benchmark::kMillisecond);

void RatioColdLoad(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    ScratchGame game;
    const RemoteMasterData& payload = Payload(scale);
    // Ten times a download outgrows the shipped cap on one cache file.
    const auto shipped = Nimbel::LocalStoreSettings::FromAppSettings();
    Nimbel::LocalData::Configure(Nimbel::LocalStoreSettings(shipped.Table(), shipped.Multiplier(),
                                                            shipped.XorMask(), shipped.ExchangePositions(),
                                                            std::uint64_t{1} << 28));
    const bench::RawStore raw(shipped);
    if (!DataTableProperty(kShape).Update(payload).empty())
        state.SkipWithError("a cache file was not replaced");
    std::vector<std::filesystem::path> files;
    std::int64_t cacheBytes = 0;
    DataTableProperty::ForEachTable(kShape, [&](auto& table, auto) {
        using Row = typename std::decay_t<decltype(*table)>::Row::element_type;
        files.push_back(*engine::PersistentData::FullPath(std::string(SaveFolder::MasterData) + "/" +
                                                          SaveName::DataTableName(Row::Name)));
        cacheBytes += static_cast<std::int64_t>(std::filesystem::file_size(files.back()));
    });
    bench::RunRatio(
        state, SizeLabel("cold load of the 31 cached tables", scale), 2.0,
        [&] {
            DataTableProperty tables;
            tables.LoadFromLocal();
            if (tables.HasEmpty()) state.SkipWithError("a cache file is missing");
            benchmark::DoNotOptimize(tables);
        },
        [&] {
            for (const auto& file : files) {
                const std::vector<std::uint8_t> plain = raw.Decrypt(bench::RawStore::ReadFile(file));
                msgpack::object_handle handle =
                    msgpack::unpack(reinterpret_cast<const char*>(plain.data()), plain.size());
                benchmark::DoNotOptimize(handle.get());
            }
        });
    state.counters["cache_bytes"] = static_cast<double>(cacheBytes);
}
BENCHMARK(RatioColdLoad)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(RatioColdLoad)->Arg(10)->MinTime(3)->Unit(benchmark::kMillisecond);

// A warm start: a player's save, the master stamp and the 31 cached tables of a download on the device;
// the program's start-up (settings, composition, texts, the saves and the cached tables) to the end of the
// title's first frame, against a plain program that reads, decrypts and decodes (msgpack-cxx) the same
// files. The servers are a closed loopback port, so the title's first requests fail at once.
void RatioWarmStart(benchmark::State& state) {
    engine::ScratchFolder folder;
    const std::filesystem::path data = folder.Path() / "data";
    const std::filesystem::path settings = folder.Path() / "settings.json";
    {
        std::ofstream out(settings);
        out << R"({"api_domain": "http://127.0.0.1:9", "api_allow_plain_http": true,
                   "notice_domain": "http://127.0.0.1:9", "notice_allow_plain_http": true,
                   "asset_domain": "http://127.0.0.1:9/asset/", "asset_allow_plain_http": true})";
    }
    constexpr const char* Version = "1.2.0";
    std::optional<bench::RawStore> raw;
    {
        // What an earlier run of the same version left.
        playerdata_testing::GameSetUp game;
        game.Start();
        std::filesystem::create_directories(data);
        if (!engine::PersistentData::SetRoot(data)) state.SkipWithError("cannot root the data folder");
        UserSave user;
        user.UpdateUser(3, "a-password-of-some-length");
        user.Profile->VersionData->SavedAppVersion = Version;
        if (!user.Save() || !Tarka::Setting::MasterData(1234).Save())
            state.SkipWithError("the earlier run's saves failed");
        if (!DataTableProperty(kShape).Update(Payload()).empty())
            state.SkipWithError("a cache file was not replaced");
        raw.emplace(Nimbel::LocalStoreSettings::FromAppSettings());
        game.Stop();
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        if (!entry.is_regular_file()) continue;
        try {
            raw->Decrypt(bench::RawStore::ReadFile(entry.path()));
            files.push_back(entry.path());
        } catch (const std::exception&) {
            // Not a store file (the preferences).
        }
    }
    const auto clean = [] {
        playerdata_testing::GameSetUp::ResetGlobals(ApplicationEntry::Folders);
        engine::Engine::Instance().Reset();
        engine::ResetPlatform();
    };
    engine::ApplicationOptions options;
    options.dataFolder = data;
    options.settingsFile = settings;
    options.maxFrames =
        3;  // the entry scene loads the title after its second frame: the third is the title's first
    options.clock = std::make_shared<engine::ManualClock>();
    ApplicationEntry::Install(options);
    // The scene whose frame ran last, for the check that the title's first frame is the one measured.
    std::string shown;
    options.afterSceneLoad = [&shown, hook = options.afterSceneLoad] {
        if (hook) hook();
        engine::Engine::Instance().AddPhaseHandler(engine::FramePhase::LateUpdate, [&shown] {
            shown = engine::Engine::Instance().GetScenes().ActiveSceneName();
        });
    };
    bench::RunRatio(
        state, "warm start to the title's first frame, a save and 31 cached tables", 1.5,
        [&] {
            if (engine::Application::Run(options) != 0) state.SkipWithError("the start-up failed");
            if (shown != "Title") state.SkipWithError("the title's first frame did not run");
        },
        [&] {
            for (const auto& file : files) {
                const std::vector<std::uint8_t> plain = raw->Decrypt(bench::RawStore::ReadFile(file));
                msgpack::object_handle handle =
                    msgpack::unpack(reinterpret_cast<const char*>(plain.data()), plain.size());
                benchmark::DoNotOptimize(handle.get());
            }
        },
        {.beforeProject = [&] {
            clean();
            engine::Device::SetAppVersion(Version);
        }});
    clean();
    state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(RatioWarmStart)->Unit(benchmark::kMillisecond);

}  // namespace
