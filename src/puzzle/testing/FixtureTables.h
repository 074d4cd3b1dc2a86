#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "masterdata/MasterData.h"

namespace puzzle::testing {

// The puzzle's fixture master tables: each table of src/puzzle/testdata/master by its file name (the
// table's name), every other table empty, so that the master data counts as complete.
class FixtureTables {
public:
    static std::filesystem::path Folder() {
        return std::filesystem::path(GAME_SOURCE_DIR) / "puzzle" / "testdata" / "master";
    }

    static void Install() {
        DataTableProperty::ForEachTable(Tarka::Setting::MasterData::Instance().Master(),
                                        [](auto& table, auto) { Load(table); });
    }

private:
    template <class T>
    static void Load(std::shared_ptr<const Tarka::Setting::Datatable<T>>& table) {
        const auto file = Folder() / (T::Name + ".json");
        if (!std::filesystem::exists(file)) {
            table = std::make_shared<const Tarka::Setting::Datatable<T>>();
            return;
        }
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        table = Tarka::Setting::Datatable<T>::FromJson(text.str());
    }
};

}  // namespace puzzle::testing
