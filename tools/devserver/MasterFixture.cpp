#include "devserver/MasterFixture.h"

#include <fstream>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

std::optional<Json> ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    Json json = Json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

bool IsRowArray(const Json& json) {
    if (!json.is_array()) return false;
    for (const Json& row : json) {
        if (!row.is_object()) return false;
    }
    return true;
}

}  // namespace

const char* const MasterFixture::TableNames[TableCount] = {"banner",
                                                           "challenge",
                                                           "character_level",
                                                           "character",
                                                           "character_reward",
                                                           "currency",
                                                           "deco_effect",
                                                           "deco",
                                                           "deco_production_effect",
                                                           "deco_production",
                                                           "gacha_item",
                                                           "icon",
                                                           "item",
                                                           "location_effect",
                                                           "location",
                                                           "location_skin",
                                                           "player_level",
                                                           "puzzle_item",
                                                           "puzzle_mode",
                                                           "quest",
                                                           "setting",
                                                           "shop_conditions",
                                                           "shop_group",
                                                           "shop",
                                                           "shop_sale",
                                                           "spot_drop_group",
                                                           "spot",
                                                           "spot_stage",
                                                           "spot_treasure_group",
                                                           "trunk_item",
                                                           "tutorial"};

std::optional<std::string> MasterFixture::LoadValues(const std::filesystem::path& tablesFolder,
                                                     const std::filesystem::path& builtInTextsFolder,
                                                     bool withTutorial) {
    Json values = Json::object();
    for (const char* name : TableNames) {
        std::optional<Json> rows = ReadJson(tablesFolder / (std::string(name) + ".json"));
        if (!rows || !IsRowArray(*rows)) return std::nullopt;
        if (!withTutorial && std::string_view(name) == "tutorial") rows = Json::array();
        values[name] = rows->dump();
    }
    for (const char* language : {"en", "ja"}) {
        const std::string file = std::string("text_") + language + ".json";
        std::optional<Json> texts = ReadJson(builtInTextsFolder / file);
        std::optional<Json> content = ReadJson(tablesFolder / file);
        if (!texts || !content || !texts->is_object() || !content->is_object()) return std::nullopt;
        for (const auto& [key, text] : content->items()) (*texts)[key] = text;
        values[std::string("text_") + language] = texts->dump();
    }
    return values.dump();
}

std::filesystem::path MasterFixture::DefaultTablesFolder() {
    return DEVSERVER_MASTERDATA_DIR;
}

std::filesystem::path MasterFixture::DefaultBuiltInTextsFolder() {
    return DEVSERVER_BUILTIN_TEXTS_DIR;
}

}  // namespace devserver
