// Saving and loading a user-save-sized record through the encrypted local store: serialize, derive the
// key, encrypt, write and flush the temporary file, rename it over the target; and the way back. The
// ratio rows set the serializer against msgpack-cxx packing the same values, and the whole save and
// load against the same steps done by hand (bench/RawStore.h), whose decode is msgpack-cxx's parser
// filling the same typed containers.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <msgpack.hpp>
#include <stdexcept>
#include <string>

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

// Ids per kind that make 50 KB (51,200 bytes) of MessagePack per unit of scale, give or take a few
// bytes: item counts per kind with ids and counts of mixed widths.
constexpr std::int32_t kIdsPerKind = 631;

// The values depend only on the scale, so two calls with one scale build equal records. A kind's
// ids span 630 * 37 = 23,310, less than the 100,000 between kinds, so no id repeats: kind 1 has
// 100000 to 123310, kind 2 starts at 200000. The counts passed run from -100 (i = 0) through 7819
// (i = 1) and stay below 69,900, which mixes the integer widths.
Record MakeRecord(std::int32_t scale = 1) {
    Record record;
    for (std::int32_t kind = 1; kind <= 10 * scale; ++kind) {
        ItemCount& counts = record[kind];
        for (std::int32_t i = 0; i < kIdsPerKind; ++i)
            counts.AddCount(kind * 100000 + i * 37, (i * 7919) % 70000 - 100);
    }
    return record;
}

// The record's saved form written by msgpack-cxx: the same bytes the serializer writes.
void PackRecord(msgpack::packer<msgpack::sbuffer>& packer, const Record& record) {
    packer.pack_map(static_cast<std::uint32_t>(record.size()));
    for (const auto& [kind, counts] : record) {
        packer.pack(kind);
        // An ItemCount is saved as an array of one element, the map of its counts.
        // RecordVisitor::start_array insists on that length, so the two must change together.
        packer.pack_array(1);
        packer.pack_map(static_cast<std::uint32_t>(counts.Contents().size()));
        for (const auto& [id, count] : counts.Contents()) {
            packer.pack(id);
            packer.pack(count);
        }
    }
}

// The record straight from msgpack-cxx's parser, with no object tree in between: each map's count
// reserves its container before its entries arrive. The shape is the one PackRecord writes; anything
// else stops the parse.
class RecordVisitor : public msgpack::null_visitor {
public:
    explicit RecordVisitor(Record& record) : _record(record) {}

    // MessagePack has separate unsigned and signed forms, and the packer writes a non-negative
    // int32 as unsigned. One field can therefore arrive through either callback, and both lead to
    // Integer.
    bool visit_positive_integer(std::uint64_t value) { return Integer(static_cast<std::int64_t>(value)); }
    bool visit_negative_integer(std::int64_t value) { return Integer(value); }
    bool start_map(std::uint32_t count) {
        // _depth tells which container is open: 0 none, 1 the outer map, 2 a kind's one-element
        // array, 3 that kind's map of counts. A map may open only at 0 or 2; returning false ends
        // the parse.
        if (_depth == 0) {
            _record.reserve(count);
        } else if (_depth == 2 && _counts) {
            _counts->Reserve(count);
        } else {
            return false;
        }
        ++_depth;
        return true;
    }
    bool end_map() {
        --_depth;
        return true;
    }
    bool start_array(std::uint32_t count) {
        if (_depth != 1 || count != 1) return false;
        // The kind's key has already been read into _kind, so its entry can be made here. The
        // pointer is used only until this array ends, and no other kind is inserted in that time,
        // so it need not outlast a later change of _record.
        _counts = &_record[_kind];
        ++_depth;
        return true;
    }
    bool end_array() {
        --_depth;
        return true;
    }
    // One flag serves both maps because the parser sets it anew before each key and each value.
    // Integer consults it only at depth 3, to tell an id from its count.
    bool start_map_key() {
        _inKey = true;
        return true;
    }
    bool start_map_value() {
        _inKey = false;
        return true;
    }
    void parse_error(std::size_t, std::size_t) { throw std::runtime_error("msgpack-cxx refused the record"); }
    void insufficient_bytes(std::size_t, std::size_t) { throw std::runtime_error("the record is cut short"); }

private:
    // Places a number by where the parser stands. For kind 1 the calls are 1 at depth 1 (the
    // kind), then at depth 3 a key such as 100037, kept in _id, and its value, which completes the
    // pair and goes to AddCount. A number at depth 0 or 2 stops the parse.
    bool Integer(std::int64_t value) {
        const auto narrow = static_cast<std::int32_t>(value);
        if (_depth == 1) {
            _kind = narrow;
        } else if (_depth == 3 && _inKey) {
            _id = narrow;
        } else if (_depth == 3) {
            _counts->AddCount(_id, narrow);
        } else {
            return false;
        }
        return true;
    }

    Record& _record;
    ItemCount* _counts = nullptr;
    int _depth = 0;
    bool _inKey = false;
    std::int32_t _kind = 0;
    std::int32_t _id = 0;
};

// A failed parse throws, so a half-filled record is not returned: malformed or short input throws
// from the visitor's error callbacks, and a callback that returned false makes parse() return
// false here.
Record UnpackRecord(const std::uint8_t* data, std::size_t size) {
    Record record;
    RecordVisitor visitor(record);
    if (!msgpack::parse(reinterpret_cast<const char*>(data), size, visitor))
        throw std::runtime_error("msgpack-cxx stopped inside the record");
    return record;
}

// Builds and serializes a whole record just to learn its size. The ratio rows call it while
// preparing the label, before RunRatio starts.
std::size_t RecordBytes(std::int32_t scale) {
    return engine::codec::Serializer::Serialize(MakeRecord(scale)).size();
}

// "serialize the save record, 51,203 bytes (2x)": the measured size of the record in the row.
std::string RecordLabel(const std::string& what, std::int64_t scale) {
    std::string bytes = std::to_string(RecordBytes(static_cast<std::int32_t>(scale)));
    // Commas go in from the right, so an insertion does not shift the places still to come:
    // 1024060 becomes 1024,060 at 4, then 1,024,060 at 1. The index is signed because it can drop
    // below zero, as with five digits (2, then -1); three digits start at 0 and get no comma.
    for (auto at = static_cast<std::ptrdiff_t>(bytes.size()) - 3; at > 0; at -= 3)
        bytes.insert(static_cast<std::size_t>(at), ",");
    std::string label = what + ", " + bytes + " bytes";
    return scale == 1 ? label : label + " (" + std::to_string(scale) + "x)";
}

void SaveRecord(benchmark::State& state) {
    ScratchGame game;
    const Record record = MakeRecord();
    const auto size = static_cast<std::int64_t>(engine::codec::Serializer::Serialize(record).size());
    for (auto _ : state) {
        if (!Nimbel::LocalData::Save(record, "us.pbs")) state.SkipWithError("save failed");
    }
    // Throughput counts the serialized record's bytes, not those of the encrypted file.
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["record_bytes"] = static_cast<double>(size);
}
BENCHMARK(SaveRecord)->Unit(benchmark::kMicrosecond);

void LoadRecord(benchmark::State& state) {
    ScratchGame game;
    const Record record = MakeRecord();
    const auto size = static_cast<std::int64_t>(engine::codec::Serializer::Serialize(record).size());
    // Written once before the loop, so the timed part only reads.
    if (!Nimbel::LocalData::Save(record, "us.pbs")) state.SkipWithError("save failed");
    for (auto _ : state) {
        Record loaded = Nimbel::LocalData::Load<Record>("us.pbs");
        // Compares just the number of kinds, which costs next to nothing inside the timed loop;
        // the contents are not checked here.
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
    // The ratio means something only if both sides produce the same bytes, so this is checked
    // before timing. The sizes are compared first because std::equal reads as many bytes from the
    // second buffer as the first one has.
    if (ours.size() != check.size() ||
        !std::equal(ours.begin(), ours.end(), reinterpret_cast<const std::uint8_t*>(check.data())))
        state.SkipWithError("msgpack-cxx writes other bytes than the serializer");
    bench::RunRatio(
        state, RecordLabel("serialize the save record", state.range(0)), 1.2,
        [&] { benchmark::DoNotOptimize(engine::codec::Serializer::Serialize(record)); },
        [&] {
            // A new buffer each round makes this side pay for its allocations, as Serialize does
            // by returning new Bytes.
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
    // Takes the app's own store settings, so both sides work with the same ones.
    const bench::RawStore raw(Nimbel::LocalStoreSettings::FromAppSettings());
    const Record record = MakeRecord(static_cast<std::int32_t>(state.range(0)));
    // Both sides write this one path, so each save replaces a file already there once the first
    // has run.
    const std::filesystem::path target = *engine::PersistentData::FullPath("us.pbs");
    bench::RunRatio(
        state, RecordLabel("save of the record", state.range(0)), 1.2,
        [&] {
            if (!Nimbel::LocalData::Save(record, "us.pbs")) state.SkipWithError("save failed");
        },
        [&] {
            // Packing belongs in the timed part, since LocalData::Save is handed the record and
            // must serialize it too.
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
    const std::vector<std::uint8_t> saved = raw.Decrypt(bench::RawStore::ReadFile(target));
    // An untimed comparison of the full contents: it shows that the by-hand steps read what
    // LocalData::Save wrote before they serve as the yardstick.
    if (UnpackRecord(saved.data(), saved.size()) != record)
        state.SkipWithError("the raw steps read another record");
    bench::RunRatio(
        state, RecordLabel("load of the record", state.range(0)), 1.2,
        [&] {
            Record loaded = Nimbel::LocalData::Load<Record>("us.pbs");
            if (loaded.size() != record.size()) state.SkipWithError("load gave another record");
            benchmark::DoNotOptimize(loaded);
        },
        [&] {
            // The file is read again each round, as Load is called afresh on the other side. Both
            // results are destroyed inside their lambdas, so freeing the containers falls on both
            // sides alike.
            const std::vector<std::uint8_t> plain = raw.Decrypt(bench::RawStore::ReadFile(target));
            Record loaded = UnpackRecord(plain.data(), plain.size());
            benchmark::DoNotOptimize(loaded);
        });
}
BENCHMARK(RatioLoadRecord)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
// Ten times the record makes each round long, so this row asks for at least three seconds to
// gather enough rounds.
BENCHMARK(RatioLoadRecord)->Arg(10)->MinTime(3)->Unit(benchmark::kMicrosecond);

}  // namespace
