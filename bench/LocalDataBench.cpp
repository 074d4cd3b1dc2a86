// Saving and loading a user-save-sized record through the encrypted local store: serialize, derive the
// key, encrypt, write and flush the temporary file, rename it over the target; and the way back. The
// ratio rows set the serializer against msgpack-cxx packing the same values, and the whole save and
// load against the same steps done by hand (bench/RawStore.h).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <msgpack.hpp>

#include "RatioBench.h"
#include "RawStore.h"
#include "ScratchGame.h"
#include "engine/codec/OrderedMap.h"
#include "engine/codec/Serializer.h"
#include "engine/platform/PersistentData.h"
#include "store/ItemCount.h"
#include "store/LocalData.h"
#include "store/LocalStoreSettings.h"

namespace {

using Record = engine::OrderedMap<std::int32_t, ItemCount>;

// About 50 KB of MessagePack per unit of scale: item counts per kind with ids and counts of mixed widths.
Record MakeRecord(std::int32_t scale = 1) {
    Record record;
    for (std::int32_t kind = 1; kind <= 10 * scale; ++kind) {
        ItemCount& counts = record[kind];
        for (std::int32_t i = 0; i < 310; ++i)
            counts.AddCount(kind * 100000 + i * 37, (i * 7919) % 70000 - 100);
    }
    return record;
}

// The record's saved form written by msgpack-cxx: the same bytes the serializer writes.
void PackRecord(msgpack::packer<msgpack::sbuffer>& packer, const Record& record) {
    packer.pack_map(static_cast<std::uint32_t>(record.size()));
    for (const auto& [kind, counts] : record) {
        packer.pack(kind);
        packer.pack_array(1);
        packer.pack_map(static_cast<std::uint32_t>(counts.Contents().size()));
        for (const auto& [id, count] : counts.Contents()) {
            packer.pack(id);
            packer.pack(count);
        }
    }
}

// The record back from msgpack-cxx's unpacked object.
Record UnpackRecord(const std::uint8_t* data, std::size_t size) {
    const msgpack::object_handle handle = msgpack::unpack(reinterpret_cast<const char*>(data), size);
    const msgpack::object_map& kinds = handle.get().via.map;
    Record record;
    record.reserve(kinds.size);
    for (std::uint32_t k = 0; k < kinds.size; ++k) {
        ItemCount& counts = record[kinds.ptr[k].key.as<std::int32_t>()];
        const msgpack::object_map& entries = kinds.ptr[k].val.via.array.ptr[0].via.map;
        for (std::uint32_t i = 0; i < entries.size; ++i)
            counts.AddCount(entries.ptr[i].key.as<std::int32_t>(), entries.ptr[i].val.as<std::int32_t>());
    }
    return record;
}

std::string SizeLabel(std::string what, std::int64_t scale) {
    return scale == 1 ? what : what + " (" + std::to_string(scale) + "x)";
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

void RatioSerializeSaveRecord(benchmark::State& state) {
    ScratchGame game;
    const Record record = MakeRecord(static_cast<std::int32_t>(state.range(0)));
    msgpack::sbuffer check;
    msgpack::packer<msgpack::sbuffer> checkPacker(check);
    PackRecord(checkPacker, record);
    const engine::codec::Bytes ours = engine::codec::Serializer::Serialize(record);
    if (ours.size() != check.size() ||
        !std::equal(ours.begin(), ours.end(), reinterpret_cast<const std::uint8_t*>(check.data())))
        state.SkipWithError("msgpack-cxx writes other bytes than the serializer");
    bench::RunRatio(
        state, SizeLabel("serialize the 50 KB save record", state.range(0)), 1.5,
        [&] { benchmark::DoNotOptimize(engine::codec::Serializer::Serialize(record)); },
        [&] {
            msgpack::sbuffer buffer;
            msgpack::packer<msgpack::sbuffer> packer(buffer);
            PackRecord(packer, record);
            benchmark::DoNotOptimize(buffer.data());
        });
    state.counters["record_bytes"] = static_cast<double>(ours.size());
}
BENCHMARK(RatioSerializeSaveRecord)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(RatioSerializeSaveRecord)->Arg(10)->MinTime(3)->Unit(benchmark::kMicrosecond);

void RatioSaveRecord(benchmark::State& state) {
    ScratchGame game;
    const bench::RawStore raw(Nimbel::LocalStoreSettings::FromAppSettings());
    const Record record = MakeRecord(static_cast<std::int32_t>(state.range(0)));
    const std::filesystem::path target = *engine::PersistentData::FullPath("us.pbs");
    bench::RunRatio(
        state, SizeLabel("save of the 50 KB record", state.range(0)), 1.2,
        [&] {
            if (!Nimbel::LocalData::Save(record, "us.pbs")) state.SkipWithError("save failed");
        },
        [&] {
            msgpack::sbuffer buffer;
            msgpack::packer<msgpack::sbuffer> packer(buffer);
            PackRecord(packer, record);
            raw.Save(reinterpret_cast<const std::uint8_t*>(buffer.data()), buffer.size(), target);
        });
}
BENCHMARK(RatioSaveRecord)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(RatioSaveRecord)->Arg(10)->MinTime(3)->Unit(benchmark::kMicrosecond);

void RatioLoadRecord(benchmark::State& state) {
    ScratchGame game;
    const bench::RawStore raw(Nimbel::LocalStoreSettings::FromAppSettings());
    const Record record = MakeRecord(static_cast<std::int32_t>(state.range(0)));
    if (!Nimbel::LocalData::Save(record, "us.pbs")) state.SkipWithError("save failed");
    const std::filesystem::path target = *engine::PersistentData::FullPath("us.pbs");
    if (UnpackRecord(raw.Decrypt(bench::RawStore::ReadFile(target)).data(),
                     raw.Decrypt(bench::RawStore::ReadFile(target)).size()) != record)
        state.SkipWithError("the raw steps read another record");
    bench::RunRatio(
        state, SizeLabel("load of the 50 KB record", state.range(0)), 1.2,
        [&] {
            Record loaded = Nimbel::LocalData::Load<Record>("us.pbs");
            if (loaded.size() != record.size()) state.SkipWithError("load gave another record");
            benchmark::DoNotOptimize(loaded);
        },
        [&] {
            const std::vector<std::uint8_t> plain = raw.Decrypt(bench::RawStore::ReadFile(target));
            Record loaded = UnpackRecord(plain.data(), plain.size());
            benchmark::DoNotOptimize(loaded);
        });
}
BENCHMARK(RatioLoadRecord)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(RatioLoadRecord)->Arg(10)->MinTime(3)->Unit(benchmark::kMicrosecond);

}  // namespace
