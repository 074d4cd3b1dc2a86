/*
 * Keeps the settings as one process-wide JSON object that the getters look up by key. Load reads
 * the shipped text and the optional override file and hands both to LoadFromText, which parses
 * them, lays the override's keys over the shipped ones and then replaces the record. Each getter
 * goes through Require, which throws on a missing key, and checks the stored type before
 * converting, so a number stored as text is not accepted as an integer. Until a load succeeds, and
 * after Reset, the record is empty and every getter throws.
 */
#include "engine/platform/AppSettings.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"

namespace engine {
namespace {

nlohmann::json& Record() {
    static nlohmann::json record = nlohmann::json::object();
    return record;
}

// Parses one settings text. Parser messages quote the text around the fault, so only the position is
// reported: the text may hold secrets.
std::optional<nlohmann::json> Parse(std::string_view text, std::string_view origin) {
    try {
        auto json = nlohmann::json::parse(text);
        if (!json.is_object()) {
            Log::Error("AppSettings: " + std::string(origin) + " is not a JSON object");
            return std::nullopt;
        }
        return json;
    } catch (const nlohmann::json::parse_error& e) {
        Log::Error("AppSettings: " + std::string(origin) + " is not valid JSON (at byte " +
                   std::to_string(e.byte) + ")");
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        // A number beyond a double: the parser's text quotes it.
        Log::Error("AppSettings: " + std::string(origin) + " holds a number out of range");
        return std::nullopt;
    }
}

// The reference points into the record, so it is valid only until the next load or Reset.
const nlohmann::json& Require(std::string_view key) {
    const auto& record = Record();
    auto it = record.find(key);
    if (it == record.end()) throw AppSettingsError("setting \"" + std::string(key) + "\" is missing");
    return *it;
}

[[noreturn]] void WrongType(std::string_view key, const char* expected) {
    throw AppSettingsError("setting \"" + std::string(key) + "\" is not " + expected);
}

}  // namespace

bool AppSettings::Load(const std::optional<std::filesystem::path>& overrideFile) {
    auto shipped = Resources::LoadText("settings");
    if (!shipped) {
        Log::Error("AppSettings: no settings resource under " + Resources::Root().string());
        return false;
    }
    std::optional<std::string> overrides;
    if (overrideFile) {
        std::ifstream in(*overrideFile, std::ios::binary);
        if (!in) {
            Log::Error("AppSettings: cannot read settings file " + overrideFile->string());
            return false;
        }
        overrides.emplace(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The views point into shipped and overrides, which both outlive the call.
    return LoadFromText(*shipped, overrides ? std::optional<std::string_view>(*overrides) : std::nullopt);
}

bool AppSettings::LoadFromText(std::string_view shipped, std::optional<std::string_view> overrides) {
    auto merged = Parse(shipped, "shipped settings");
    if (!merged) return false;
    if (overrides) {
        auto replacement = Parse(*overrides, "settings override");
        if (!replacement) return false;
        // Merges the top level only: an object in the override replaces the shipped one whole. A
        // null does not remove its key; HasKey stays true and the getters report a wrong type.
        for (auto& [key, value] : replacement->items()) (*merged)[key] = value;
    }
    // Reached only when each given text has parsed, so a failure leaves the old record whole. Keys
    // of an earlier load are dropped, not merged.
    Record() = std::move(*merged);
    return true;
}

bool AppSettings::HasKey(std::string_view key) {
    return Record().contains(key);
}

std::string AppSettings::GetString(std::string_view key) {
    const auto& value = Require(key);
    if (!value.is_string()) WrongType(key, "a string");
    return value.get<std::string>();
}

int32_t AppSettings::GetInt(std::string_view key) {
    const auto& value = Require(key);
    // True for signed and unsigned integers, but not for 3.0, which the parser stores as a real.
    if (!value.is_number_integer()) WrongType(key, "an integer");
    // The parser stores integers without a minus sign as unsigned. They are compared as uint64_t,
    // since one above the int64_t range would not survive the signed read below: 8080 passes,
    // 4294967296 is above 2147483647 and throws.
    if (value.is_number_unsigned()) {
        auto n = value.get<uint64_t>();
        if (n > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            WrongType(key, "a 32-bit integer");
        return static_cast<int32_t>(n);
    }
    auto n = value.get<int64_t>();
    if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) {
        WrongType(key, "a 32-bit integer");
    }
    return static_cast<int32_t>(n);
}

bool AppSettings::GetBool(std::string_view key) {
    const auto& value = Require(key);
    if (!value.is_boolean()) WrongType(key, "true or false");
    return value.get<bool>();
}

void AppSettings::Reset() {
    Record() = nlohmann::json::object();
}

}  // namespace engine
