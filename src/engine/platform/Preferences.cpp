#include "engine/platform/Preferences.h"

#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

#include "engine/platform/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

using Value = std::variant<int32_t, std::string>;

struct PreferencesState {
    std::optional<fs::path> file;
    std::map<std::string, Value, std::less<>> values;
};

PreferencesState& State() {
    static PreferencesState state;
    return state;
}

}  // namespace

void Preferences::SetPath(const fs::path& file) {
    auto& s = State();
    s.file = file;
    s.values.clear();
    std::error_code ec;
    if (!fs::exists(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Warning("Preferences: unreadable file " + file.string() + "; starting empty");
        return;
    }
    for (const auto& [key, value] : json.items()) {
        if (value.is_number_integer()) {
            auto n = value.get<int64_t>();
            if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max()) {
                s.values[key] = static_cast<int32_t>(n);
            }
        } else if (value.is_string()) {
            s.values[key] = value.get<std::string>();
        }
    }
}

int32_t Preferences::GetInt(std::string_view key, int32_t defaultValue) {
    auto& values = State().values;
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (auto* n = std::get_if<int32_t>(&it->second)) return *n;
    return defaultValue;
}

void Preferences::SetInt(std::string_view key, int32_t value) {
    State().values[std::string(key)] = value;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    auto& values = State().values;
    auto it = values.find(key);
    if (it == values.end()) return std::string(defaultValue);
    if (auto* text = std::get_if<std::string>(&it->second)) return *text;
    return std::string(defaultValue);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    State().values[std::string(key)] = std::string(value);
}

bool Preferences::HasKey(std::string_view key) {
    return State().values.contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
    auto& values = State().values;
    if (auto it = values.find(key); it != values.end()) values.erase(it);
}

bool Preferences::Save() {
    auto& s = State();
    if (!s.file) {
        Log::Warning("Preferences: no file set; nothing saved");
        return false;
    }
    nlohmann::json json = nlohmann::json::object();
    for (const auto& entry : s.values) {
        std::visit([&](const auto& v) { json[entry.first] = v; }, entry.second);
    }
    // Write beside the file and rename, so a failed write never leaves half a store.
    fs::path temp = *s.file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << json.dump();
        out.flush();
        if (!out) {
            Log::Warning("Preferences: cannot write " + temp.string());
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, *s.file, ec);
    if (ec) {
        Log::Warning("Preferences: cannot replace " + s.file->string() + ": " + ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

void Preferences::Reset() {
    State() = PreferencesState{};
}

}  // namespace engine
