#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "masterdata/MasterData.h"

namespace tutorial::testing {

// The tutorial's fixture master tables (src/tutorial/testdata/master): the tutorial spot on the
// shipped background 1 with stage 1 (three targets), stage 2 (ten) and stage 3 (six, 20 s), one drop
// group whose two rows always drop and one that never does, a tutorial of a step and its finish (so that
// a fresh player is in the tutorial); every other table empty.
class TutorialTables {
public:
    static std::filesystem::path Folder() { return std::filesystem::path(GAME_TESTDATA_DIR) / "master"; }

    // The tables of `folder` (one "<table>.json" each), a missing one empty.
    static void Install(const std::filesystem::path& folder = Folder()) {
        DataTableProperty::ForEachTable(Tarka::Setting::MasterData::Instance().Master(),
                                        [&folder](auto& table, auto) { Load(folder, table); });
    }

private:
    template <class T>
    static void Load(const std::filesystem::path& folder,
                     std::shared_ptr<const Tarka::Setting::Datatable<T>>& table) {
        const auto file = folder / (T::Name + ".json");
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

}  // namespace tutorial::testing
