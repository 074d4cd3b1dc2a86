/*
 * Builds the master data payload from a folder of JSON files. LoadValues reads and checks the
 * tables, optionally rewrites them as if the tutorial were over, and then adds the texts of both
 * languages. The first file that fails ends the load with no payload. TutorialQuests takes a
 * shorter way, reading just the tutorial table and sharing the search for guided quests with the
 * rewrite.
 */
#include "devserver/MasterFixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace devserver {

namespace {

using Json = nlohmann::ordered_json;

// Gives nothing both for a file that does not open and for text that does not parse. Passing false
// to parse turns a syntax error into a discarded value instead of an exception, and an empty file
// ends the same way.
std::optional<Json> ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    Json json = Json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

// An empty array passes. The later steps rely on this check, because value() throws on a row that
// is not an object.
bool IsRowArray(const Json& json) {
    if (!json.is_array()) return false;
    for (const Json& row : json) {
        if (!row.is_object()) return false;
    }
    return true;
}

// The quests that the tutorial's guided quest steps show, in the steps' order.
std::vector<int32_t> GuidedQuests(const Json& tutorial) {
    constexpr int GuideQuest = 5;
    std::vector<int32_t> quests;
    // TutorialQuests hands over its file without the row check that LoadValues makes, so the shape
    // is tested here and for each step below.
    if (!tutorial.is_array()) return quests;
    for (const Json& step : tutorial) {
        if (!step.is_object() || step.value("tutorial_type", 0) != GuideQuest) continue;
        const int32_t quest = step.value("tutorial_type_value", 0);
        // Several steps may show the same quest; it is kept at its first place, so steps for 1, 1
        // and 4 give {1, 4}.
        if (std::find(quests.begin(), quests.end(), quest) == quests.end()) quests.push_back(quest);
    }
    return quests;
}

// The tables as a player who has played the tutorial to its end finds them: no tutorial step, and the
// spots that the tutorial's guided quests release held from the start, since those quests were done in
// the tutorial.
void SkipTutorial(Json& tables) {
    std::vector<int> released;
    // The guided quests have to be collected before the tutorial table is emptied at the end, or
    // no spot would be released.
    for (const int32_t guided : GuidedQuests(tables["tutorial"])) {
        for (const Json& quest : tables["quest"]) {
            // A quest without release_spot reads as 0 and releases nothing, since spots count from
            // 1.
            const int spot = quest.value("release_spot", 0);
            if (quest.value("id", 0) == guided && spot >= 1) released.push_back(spot);
        }
    }
    for (Json& setting : tables["setting"]) {
        // Indexing adds a null default_spots to a row that lacks it, and the next line turns that
        // into an array. A spot already listed is not added twice: [1] with a released spot 2
        // becomes [1, 2], and [1, 2] stays as it is.
        Json& spots = setting["default_spots"];
        if (!spots.is_array()) spots = Json::array();
        for (int spot : released) {
            if (std::find(spots.begin(), spots.end(), spot) == spots.end()) spots.push_back(spot);
        }
    }
    tables["tutorial"] = Json::array();
}

}  // namespace

// Each name is both the file name without ".json" and the key in the payload. The list must keep
// step with TableCount: a longer one does not compile, and a shorter one leaves null pointers at
// the end.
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
    Json tables = Json::object();
    for (const char* name : TableNames) {
        std::optional<Json> rows = ReadJson(tablesFolder / (std::string(name) + ".json"));
        if (!rows || !IsRowArray(*rows)) return std::nullopt;
        tables[name] = std::move(*rows);
    }
    // Runs once all tables are loaded, since it reads tutorial and quest and changes setting.
    if (!withTutorial) SkipTutorial(tables);
    Json values = Json::object();
    // Each table becomes a string holding JSON text, not nested JSON, so an emptied tutorial goes
    // out as the string "[]". The ordered type keeps the keys in the order of TableNames.
    for (const char* name : TableNames) values[name] = tables[name].dump();
    for (const char* language : {"en", "ja"}) {
        const std::string file = std::string("text_") + language + ".json";
        std::optional<Json> texts = ReadJson(builtInTextsFolder / file);
        std::optional<Json> content = ReadJson(tablesFolder / file);
        if (!texts || !content || !texts->is_object() || !content->is_object()) return std::nullopt;
        // A content text replaces the built-in text of the same key, and other keys are added.
        for (const auto& [key, text] : content->items()) (*texts)[key] = text;
        values[std::string("text_") + language] = texts->dump();
    }
    return values.dump();
}

std::vector<int32_t> MasterFixture::TutorialQuests(const std::filesystem::path& tablesFolder) {
    const std::optional<Json> tutorial = ReadJson(tablesFolder / "tutorial.json");
    return tutorial ? GuidedQuests(*tutorial) : std::vector<int32_t>();
}

std::filesystem::path MasterFixture::DefaultTablesFolder() {
    // The path is a macro that the build has to define, so it is fixed when this is compiled.
    return DEVSERVER_MASTERDATA_DIR;
}

std::filesystem::path MasterFixture::DefaultBuiltInTextsFolder() {
    return DEVSERVER_BUILTIN_TEXTS_DIR;
}

}  // namespace devserver
