// JSON-to-MessagePack conversion of a master-table-sized payload: an array of row objects.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/codec/JsonConverter.h"

namespace {

// About 5 MB of rows shaped like a downloaded table: int columns, a list column and a string column.
const std::string& TableJson() {
    static const std::string json = [] {
        std::string text = "[";
        for (int row = 0; text.size() < 5 * 1024 * 1024; ++row) {
            if (row > 0) text += ',';
            text += "{\"id\":" + std::to_string(row) + ",\"spot_id\":" + std::to_string(row / 10) +
                    ",\"level\":" + std::to_string(row % 5 + 1) + ",\"file_ids\":[" +
                    std::to_string(row * 3) + "," + std::to_string(row * 3 + 1) + "," +
                    std::to_string(row * 3 + 2) + "],\"clear_exp\":" + std::to_string(30 + row % 70) +
                    ",\"limit_time\":120" +
                    ",\"target_count\":8,\"required_play_count\":" + std::to_string(row % 4) +
                    ",\"required_item_id\":" + std::to_string(70000 + row) + ",\"required_count\":-1" +
                    ",\"drop_group_id\":" + std::to_string(row % 300) + ",\"treasure_drop_rate\":0.25" +
                    ",\"resource_id\":\"stage_" + std::to_string(row) + "_background\",\"cloce_date\":null}";
        }
        text += "]";
        return text;
    }();
    return json;
}

void JsonToMessagePack(benchmark::State& state) {
    const std::string& json = TableJson();
    for (auto _ : state) benchmark::DoNotOptimize(engine::codec::JsonConverter::ToMessagePack(json));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(json.size()));
}
BENCHMARK(JsonToMessagePack)->Unit(benchmark::kMillisecond);

void MessagePackToJson(benchmark::State& state) {
    const engine::codec::Bytes packed = engine::codec::JsonConverter::ToMessagePack(TableJson());
    for (auto _ : state) benchmark::DoNotOptimize(engine::codec::JsonConverter::ToJson(packed));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(packed.size()));
}
BENCHMARK(MessagePackToJson)->Unit(benchmark::kMillisecond);

}  // namespace
