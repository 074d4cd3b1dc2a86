// Saving and loading a user-save-sized record through the encrypted local store: serialize, derive the
// key, encrypt, write and flush the temporary file, rename it over the target; and the way back.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "ScratchGame.h"
#include "engine/codec/OrderedMap.h"
#include "engine/codec/Serializer.h"
#include "store/ItemCount.h"
#include "store/LocalData.h"

namespace {

using Record = engine::OrderedMap<std::int32_t, ItemCount>;

// About 50 KB of MessagePack: item counts per kind with ids and counts of mixed widths.
Record MakeRecord() {
    Record record;
    for (std::int32_t kind = 1; kind <= 10; ++kind) {
        ItemCount& counts = record[kind];
        for (std::int32_t i = 0; i < 620; ++i)
            counts.AddCount(kind * 100000 + i * 37, (i * 7919) % 70000 - 100);
    }
    return record;
}

void SaveRecord(benchmark::State& state) {
    ScratchGame game;
    const Record record = MakeRecord();
    const auto size = static_cast<std::int64_t>(engine::codec::Serializer::Serialize(record).size());
    for (auto _ : state) {
        if (!Nimbel::LocalData::Save(record, "us.pbs")) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["record_bytes"] = static_cast<double>(size);
}
BENCHMARK(SaveRecord)->Unit(benchmark::kMicrosecond);

void LoadRecord(benchmark::State& state) {
    ScratchGame game;
    const Record record = MakeRecord();
    const auto size = static_cast<std::int64_t>(engine::codec::Serializer::Serialize(record).size());
    if (!Nimbel::LocalData::Save(record, "us.pbs")) state.SkipWithError("save failed");
    for (auto _ : state) {
        Record loaded = Nimbel::LocalData::Load<Record>("us.pbs");
        if (loaded.size() != record.size()) state.SkipWithError("load gave another record");
        benchmark::DoNotOptimize(loaded);
    }
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["record_bytes"] = static_cast<double>(size);
}
BENCHMARK(LoadRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
