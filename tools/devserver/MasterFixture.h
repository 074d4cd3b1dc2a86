#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

// The master data the stand-in serves on "/datatable": the tables of a fixture folder (one
// "<table>.json" array of rows per table) and both languages' texts, the built-in texts with the
// fixture's content texts laid over them. Each table and text goes out as its JSON text, as the game
// server sends them.
class MasterFixture {
public:
    static constexpr int32_t TableCount = 31;
    // The table names of the payload, in its order.
    static const char* const TableNames[TableCount];

    // The "values" record of the reply; none when a table or text file is missing or not JSON of the
    // right shape (an array of row objects, an object of texts). Without the tutorial its table goes out
    // empty and the spots that its guided quests release are default spots, as the tutorial's end
    // leaves a player.
    static std::optional<std::string> LoadValues(const std::filesystem::path& tablesFolder,
                                                 const std::filesystem::path& builtInTextsFolder,
                                                 bool withTutorial = true);
    // The quests that the fixture's tutorial guides the player through (its quest window's steps), which
    // the tutorial plays without a request; none when its table cannot be read.
    static std::vector<int32_t> TutorialQuests(const std::filesystem::path& tablesFolder);
    // The folders of the project's fixture and of the app's built-in texts.
    static std::filesystem::path DefaultTablesFolder();
    static std::filesystem::path DefaultBuiltInTextsFolder();
};

}  // namespace devserver
