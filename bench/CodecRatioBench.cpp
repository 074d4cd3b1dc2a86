// JSON to MessagePack and back at the size of a downloaded table, against the fast libraries doing the
// same conversion: simdjson's on-demand parser feeding msgpack-cxx's packer, and msgpack-cxx's unpacker
// followed by a direct JSON writer. Apart from CodecBench, whose heap counting would tax both sides.
#include <benchmark/benchmark.h>

#include <simdjson.h>
#include <charconv>
#include <cstdint>
#include <map>
#include <msgpack.hpp>
#include <string>

#include "RatioBench.h"
#include "engine/codec/JsonConverter.h"

namespace {

// `scale` times about 5 MB of rows shaped like a downloaded table: int columns, a list column, a float,
// a string column and a null.
const std::string& TableJson(int scale) {
    // One text for each scale, built on first request. A std::map keeps its entries in place, so
    // references handed out stay valid when another scale is added.
    static std::map<int, std::string> texts;
    auto [it, added] = texts.try_emplace(scale);
    if (!added) return it->second;
    std::string& text = it->second;
    text = "[";
    // Scale 10 stops at the first row that reaches 52,428,800 bytes. Rows depend on their number
    // alone, so a larger text begins with the rows of a smaller one.
    for (int row = 0; text.size() < static_cast<std::size_t>(scale) * 5 * 1024 * 1024; ++row) {
        if (row > 0) text += ',';
        text += "{\"id\":" + std::to_string(row) + ",\"spot_id\":" + std::to_string(row / 10) +
                ",\"level\":" + std::to_string(row % 5 + 1) + ",\"file_ids\":[" + std::to_string(row * 3) +
                "," + std::to_string(row * 3 + 1) + "," + std::to_string(row * 3 + 2) +
                "],\"clear_exp\":" + std::to_string(30 + row % 70) + ",\"limit_time\":120" +
                ",\"target_count\":8,\"required_play_count\":" + std::to_string(row % 4) +
                ",\"required_item_id\":" + std::to_string(70000 + row) + ",\"required_count\":-1" +
                ",\"drop_group_id\":" + std::to_string(row % 300) + ",\"treasure_drop_rate\":0.25" +
                ",\"resource_id\":\"stage_" + std::to_string(row) + "_background\",\"cloce_date\":null}";
    }
    text += "]";
    return text;
}

std::string SizeLabel(std::string what, std::int64_t scale) {
    return scale == 1 ? what : what + " (" + std::to_string(scale) + "x)";
}

using Packer = msgpack::packer<msgpack::sbuffer>;

// The length header has to come right before the bytes, and it alone marks where the string ends.
void PackString(Packer& packer, std::string_view text) {
    packer.pack_str(static_cast<std::uint32_t>(text.size()));
    packer.pack_str_body(text.data(), static_cast<std::uint32_t>(text.size()));
}

// One on-demand value into the packer; containers are counted first, as MessagePack needs.
void Feed(simdjson::ondemand::value value, Packer& packer) {
    switch (value.type()) {
        case simdjson::ondemand::json_type::array: {
            simdjson::ondemand::array array = value.get_array();
            // count_elements walks the array and rewinds it, so the loop below still starts at the
            // first element. The parser otherwise moves forward only, so the count has to be taken
            // before the loop.
            packer.pack_array(static_cast<std::uint32_t>(array.count_elements()));
            for (auto element : array) Feed(element.value(), packer);
            return;
        }
        case simdjson::ondemand::json_type::object: {
            simdjson::ondemand::object object = value.get_object();
            packer.pack_map(static_cast<std::uint32_t>(object.count_fields()));
            for (auto field : object) {
                // The parser moves from key to value, so the key is packed first, which is also
                // MessagePack's order. It is copied into the buffer at once, as the view points
                // into the parser's own memory.
                PackString(packer, field.unescaped_key().value());
                Feed(field.value(), packer);
            }
            return;
        }
        case simdjson::ondemand::json_type::number:
            switch (value.get_number_type()) {
                case simdjson::ondemand::number_type::signed_integer:
                    // The cast takes the number out of simdjson's result, throwing if the read
                    // failed, and picks the packer's overload. The packer then uses the shortest
                    // form, one byte for 120 or -1.
                    packer.pack(static_cast<std::int64_t>(value.get_int64()));
                    return;
                case simdjson::ondemand::number_type::unsigned_integer:
                    packer.pack(static_cast<std::uint64_t>(value.get_uint64()));
                    return;
                default:
                    packer.pack(static_cast<double>(value.get_double()));
                    return;
            }
        case simdjson::ondemand::json_type::string:
            PackString(packer, value.get_string().value());
            return;
        case simdjson::ondemand::json_type::boolean:
            packer.pack(static_cast<bool>(value.get_bool()));
            return;
        case simdjson::ondemand::json_type::null:
            packer.pack_nil();
            return;
    }
}

// Copies stretches of unescaped bytes whole; plain marks the start of the stretch not yet copied.
// For a"b the quote at index 1 copies a, writes the escape and sets plain to 2, and the append
// after the loop copies b.
void WriteString(std::string_view text, std::string& out) {
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // As unsigned, UTF-8 bytes from 0x80 up pass as plain; as signed chars they would be
        // negative and fall under 0x20.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text, plain, i - plain);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else {
            out += "\\u00";
            out += Hex[c >> 4];
            out += Hex[c & 0xf];
        }
        plain = i + 1;
    }
    out.append(text, plain);
    out += '"';
}

// to_chars writes no terminator and returns the end of the digits. Without a precision a double
// gets the shortest text that reads back the same, such as 0.25; 32 characters hold that and any
// 64-bit integer.
template <class T>
void WriteNumber(T value, std::string& out) {
    char digits[32];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// A direct JSON writer over msgpack-cxx's unpacked object.
void WriteJson(const msgpack::object& value, std::string& out) {
    switch (value.type) {
        case msgpack::type::NIL:
            out += "null";
            return;
        case msgpack::type::BOOLEAN:
            out += value.via.boolean ? "true" : "false";
            return;
        // msgpack-cxx sorts integers by sign, so zero and up are read from u64 and those below
        // from i64, whatever type packed them.
        case msgpack::type::POSITIVE_INTEGER:
            WriteNumber(value.via.u64, out);
            return;
        case msgpack::type::NEGATIVE_INTEGER:
            WriteNumber(value.via.i64, out);
            return;
        // The unpacker widens 32-bit floats into f64, so one branch serves both.
        case msgpack::type::FLOAT32:
        case msgpack::type::FLOAT64:
            WriteNumber(value.via.f64, out);
            return;
        case msgpack::type::STR:
            WriteString({value.via.str.ptr, value.via.str.size}, out);
            return;
        case msgpack::type::ARRAY:
            out += '[';
            for (std::uint32_t i = 0; i < value.via.array.size; ++i) {
                if (i > 0) out += ',';
                WriteJson(value.via.array.ptr[i], out);
            }
            out += ']';
            return;
        case msgpack::type::MAP:
            out += '{';
            for (std::uint32_t i = 0; i < value.via.map.size; ++i) {
                if (i > 0) out += ',';
                WriteJson(value.via.map.ptr[i].key, out);
                out += ':';
                WriteJson(value.via.map.ptr[i].val, out);
            }
            out += '}';
            return;
        default:
            return;
    }
}

void RatioJsonToMessagePack(benchmark::State& state) {
    const std::string& json = TableJson(static_cast<int>(state.range(0)));
    // simdjson may read past the end of the text and needs padding there; the copy is made before
    // the timing, so the yardstick does not pay for it.
    const simdjson::padded_string padded(json);
    // The converter runs as the product calls it, on its own: a text this large gives its parser's
    // buffers back after it. The yardstick keeps its parser, as a program converting texts would.
    simdjson::ondemand::parser parser;
    bench::RunRatio(
        state, SizeLabel("JSON to MessagePack, 5 MB", state.range(0)), 1.5,
        [&] { benchmark::DoNotOptimize(engine::codec::JsonConverter::ToMessagePack(json)); },
        [&] {
            // Packed, the table is shorter than its text, as a key gives up its quotes and colon
            // for one header byte, so the buffer need not grow.
            msgpack::sbuffer buffer(json.size());
            Packer packer(buffer);
            simdjson::ondemand::document document = parser.iterate(padded);
            Feed(document.get_value(), packer);
            benchmark::DoNotOptimize(buffer.data());
        });
    state.counters["json_bytes"] = static_cast<double>(json.size());
}
BENCHMARK(RatioJsonToMessagePack)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
// A run here converts over 50 MB, so the row gets at least three seconds to gather enough of them.
BENCHMARK(RatioJsonToMessagePack)->Arg(10)->MinTime(3)->Unit(benchmark::kMillisecond);

void RatioMessagePackToJson(benchmark::State& state) {
    const std::string& json = TableJson(static_cast<int>(state.range(0)));
    // Both sides read these same bytes, made once before the timing.
    const engine::codec::Bytes packed = engine::codec::JsonConverter::ToMessagePack(json);
    bench::RunRatio(
        state, SizeLabel("MessagePack to JSON, 5 MB", state.range(0)), 1.5,
        [&] { benchmark::DoNotOptimize(engine::codec::JsonConverter::ToJson(packed)); },
        [&] {
            // The handle owns the memory of the unpacked tree, so it has to live until WriteJson
            // is done.
            const msgpack::object_handle handle =
                msgpack::unpack(reinterpret_cast<const char*>(packed.data()), packed.size());
            std::string out;
            // Half as much again as the packed size is only starting room; a longer text makes the
            // string grow.
            out.reserve(packed.size() + packed.size() / 2);
            WriteJson(handle.get(), out);
            benchmark::DoNotOptimize(out);
        });
    state.counters["msgpack_bytes"] = static_cast<double>(packed.size());
}
BENCHMARK(RatioMessagePackToJson)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(RatioMessagePackToJson)->Arg(10)->MinTime(3)->Unit(benchmark::kMillisecond);

}  // namespace
