// JSON and MessagePack conversions: a master-table-sized payload (an array of row objects), and the
// shapes a hostile or careless server can send that must stay linear in their size: one object with
// many keys, a key repeated many times after a huge value, both through the document form too.
// Each reports the peak of heap bytes live during one conversion.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/codec/JsonConverter.h"
#include "engine/codec/JsonDocument.h"
#include "engine/codec/MessagePackReader.h"
#include "engine/codec/MessagePackWriter.h"

namespace {
// Bytes taken through the operator new below and not yet given back. The constant initializer
// makes it ready before any static constructor allocates.
std::atomic<int64_t> g_live{0};
// The highest g_live since Measured last set it; CountAllocation only raises it.
std::atomic<int64_t> g_peak{0};

// Counts the block's usable size, which malloc may round up from the size asked for; delete asks
// for the same figure, so the two cancel out. fetch_add returns the total before the addition,
// hence the size is added once more to get the new one.
void CountAllocation(void* p) {
    const int64_t live = g_live.fetch_add(static_cast<int64_t>(malloc_usable_size(p))) +
                         static_cast<int64_t>(malloc_usable_size(p));
    int64_t peak = g_peak.load();
    // A failed exchange loads the current peak, so the loop ends once this total is stored or
    // another thread has stored one as high: with live 120 and peak 100, a 130 that gets in first
    // ends it.
    while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
    }
}
}  // namespace

// Serves the whole program, and new[] too, whose default form calls it. A size of zero asks for
// one byte, since malloc(0) may return null, which would be taken for a lack of memory.
void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    CountAllocation(p);
    return p;
}
void operator delete(void* p) noexcept {
    // The size has to be read while the block is still held, so the subtraction comes before the
    // free.
    if (p) g_live.fetch_sub(static_cast<int64_t>(malloc_usable_size(p)));
    std::free(p);
}
// Goes through the plain form so that the usable size is subtracted, once; the size passed in is
// the requested one and could leave a remainder in g_live.
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

// Runs the timed conversions and reports the most heap any one of them held above what was live before.
template <class Body>
void Measured(benchmark::State& state, std::size_t inputBytes, Body body) {
    int64_t peak = 0;
    for (auto _ : state) {
        const int64_t before = g_live.load();
        // The peak restarts at what is live now, so the input and whatever else is held outside
        // the body drop out: 40 MB live before and a high of 65 MB give 25 MB.
        g_peak.store(before);
        body();
        peak = std::max(peak, g_peak.load() - before);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(inputBytes));
    state.counters["peak_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
}

// About 5 MB of rows shaped like a downloaded table: int columns, a list column and a string column.
const std::string& TableJson() {
    // Built on the first call, which both table benchmarks make before Measured, so neither the
    // time nor the peak includes it.
    static const std::string json = [] {
        std::string text = "[";
        // The size is tested before a row is added, so the text ends up to one row past 5 MB. Row
        // 12 has spot_id 1, level 3 and file_ids 36 to 38.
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

// One object of `keys` distinct short keys ({"k0":0,"k1":1,...}): 80,000 of them make about 1 MB.
std::string ManyKeysJson(int64_t keys) {
    std::string text = "{";
    for (int64_t i = 0; i < keys; ++i) {
        if (i > 0) text += ',';
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i % 10);
    }
    text += "}";
    return text;
}

// {"id":0,"blob":"<8 MB>","id":1,...,"id":repeats}: every repeat replaces the value in front of the blob.
std::string RepeatedKeyJson(int64_t repeats) {
    // Code that moved what follows the replaced value would move the blob each time, about 8 GB
    // over 1,000 repeats.
    std::string text = "{\"id\":0,\"blob\":\"" + std::string(8 * 1024 * 1024, 'x') + "\"";
    for (int64_t i = 1; i <= repeats; ++i) text += ",\"id\":" + std::to_string(i);
    text += "}";
    return text;
}

// The same object as MessagePack, repeated keys kept, as a server could send it.
engine::codec::Bytes ManyKeysMessagePack(int64_t keys) {
    engine::codec::MessagePackWriter writer;
    writer.WriteMapHeader(static_cast<std::size_t>(keys));
    for (int64_t i = 0; i < keys; ++i) {
        writer.WriteString(std::string(1, 'k').append(std::to_string(i)));
        writer.WriteInt(i % 10);
    }
    return writer.Take();
}

engine::codec::Bytes RepeatedKeyMessagePack(int64_t repeats) {
    engine::codec::MessagePackWriter writer;
    // The count must match the pairs written, as a MessagePack map has no end mark. The first id
    // and the blob are the two extra: 250 repeats make 252 pairs.
    writer.WriteMapHeader(static_cast<std::size_t>(repeats + 2));
    writer.WriteString("id");
    writer.WriteInt(0);
    writer.WriteString("blob");
    writer.WriteString(std::string(8 * 1024 * 1024, 'x'));
    for (int64_t i = 1; i <= repeats; ++i) {
        writer.WriteString("id");
        writer.WriteInt(i);
    }
    return writer.Take();
}

void JsonToMessagePack(benchmark::State& state) {
    const std::string& json = TableJson();
    // The result is a temporary that dies inside the body, so freeing it is timed and the next run
    // does not start with it still live.
    Measured(state, json.size(),
             [&] { benchmark::DoNotOptimize(engine::codec::JsonConverter::ToMessagePack(json)); });
}
BENCHMARK(JsonToMessagePack)->Unit(benchmark::kMillisecond);

void MessagePackToJson(benchmark::State& state) {
    const engine::codec::Bytes packed = engine::codec::JsonConverter::ToMessagePack(TableJson());
    Measured(state, packed.size(),
             [&] { benchmark::DoNotOptimize(engine::codec::JsonConverter::ToJson(packed)); });
}
BENCHMARK(MessagePackToJson)->Unit(benchmark::kMillisecond);

void ManyKeysToMessagePack(benchmark::State& state) {
    const std::string json = ManyKeysJson(state.range(0));
    Measured(state, json.size(),
             [&] { benchmark::DoNotOptimize(engine::codec::JsonConverter::ToMessagePack(json)); });
}
// Eight times the keys should take about eight times as long; a search through all earlier keys
// for each new one would take about 64 times.
BENCHMARK(ManyKeysToMessagePack)->Arg(10'000)->Arg(80'000)->Unit(benchmark::kMillisecond);

void ManyKeysToJson(benchmark::State& state) {
    const engine::codec::Bytes packed = ManyKeysMessagePack(state.range(0));
    Measured(state, packed.size(),
             [&] { benchmark::DoNotOptimize(engine::codec::JsonConverter::ToJson(packed)); });
}
BENCHMARK(ManyKeysToJson)->Arg(10'000)->Arg(80'000)->Unit(benchmark::kMillisecond);

void ManyKeysParseDocument(benchmark::State& state) {
    const std::string json = ManyKeysJson(state.range(0));
    Measured(state, json.size(), [&] { benchmark::DoNotOptimize(engine::codec::JsonDocument::Parse(json)); });
}
BENCHMARK(ManyKeysParseDocument)->Arg(10'000)->Arg(80'000)->Unit(benchmark::kMillisecond);

void ManyKeysReadDocument(benchmark::State& state) {
    const engine::codec::Bytes packed = ManyKeysMessagePack(state.range(0));
    Measured(state, packed.size(), [&] {
        // A new reader for each run, so no read position carries over.
        engine::codec::MessagePackReader reader(packed);
        benchmark::DoNotOptimize(engine::codec::JsonDocument::Read(reader));
    });
}
BENCHMARK(ManyKeysReadDocument)->Arg(10'000)->Arg(80'000)->Unit(benchmark::kMillisecond);

void RepeatedKeyToMessagePack(benchmark::State& state) {
    const std::string json = RepeatedKeyJson(state.range(0));
    Measured(state, json.size(),
             [&] { benchmark::DoNotOptimize(engine::codec::JsonConverter::ToMessagePack(json)); });
}
// From 250 to 1,000 repeats the input grows by only about 7 KB on 8 MB, so the two times should be
// close; a cost of one blob per repeat would make the second nearly four times the first.
BENCHMARK(RepeatedKeyToMessagePack)->Arg(250)->Arg(1'000)->Unit(benchmark::kMillisecond);

void RepeatedKeyToJson(benchmark::State& state) {
    const engine::codec::Bytes packed = RepeatedKeyMessagePack(state.range(0));
    Measured(state, packed.size(),
             [&] { benchmark::DoNotOptimize(engine::codec::JsonConverter::ToJson(packed)); });
}
BENCHMARK(RepeatedKeyToJson)->Arg(250)->Arg(1'000)->Unit(benchmark::kMillisecond);

void RepeatedKeyParseDocument(benchmark::State& state) {
    const std::string json = RepeatedKeyJson(state.range(0));
    Measured(state, json.size(), [&] { benchmark::DoNotOptimize(engine::codec::JsonDocument::Parse(json)); });
}
BENCHMARK(RepeatedKeyParseDocument)->Arg(250)->Arg(1'000)->Unit(benchmark::kMillisecond);

}  // namespace
