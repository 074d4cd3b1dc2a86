#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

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
    // empty.
    static std::optional<std::string> LoadValues(const std::filesystem::path& tablesFolder,
                                                 const std::filesystem::path& builtInTextsFolder,
                                                 bool withTutorial = true);
    // The folders of the project's fixture and of the app's built-in texts.
    static std::filesystem::path DefaultTablesFolder();
    static std::filesystem::path DefaultBuiltInTextsFolder();
};

}  // namespace devserver
