#pragma once

// Master data as the title leaves it, built row by row in a test: every table present (empty unless
// the test fills it), with the rows that completing a user save reads.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "masterdata/Datatable.h"
#include "masterdata/MasterData.h"
#include "masterdata/testing/MasterRows.h"

namespace playerdata_testing {

template <class T>
std::shared_ptr<const Tarka::Setting::Datatable<T>> Table(std::vector<T> rows) {
    std::vector<std::shared_ptr<const T>> shared;
    for (T& row : rows) shared.push_back(std::make_shared<const T>(std::move(row)));
    return std::make_shared<const Tarka::Setting::Datatable<T>>(std::move(shared));
}

inline DataTableProperty& Master() {
    return Tarka::Setting::MasterData::Instance().Master();
}

inline SettingMaster SettingRow(std::int32_t heartRecoverSec, std::vector<std::int32_t> defaultSpots = {}) {
    SettingMaster row;
    row.id = 1;
    row.heart_recover_sec = heartRecoverSec;
    row.default_spots = std::move(defaultSpots);
    return row;
}

inline PlayerLevelMaster LevelRow(std::int32_t level, std::int32_t maxHeart, std::int32_t requiredXp) {
    return PlayerLevelMaster(level, level, maxHeart, requiredXp, {});
}

// Every table present and empty, then a setting row (600 s a heart), three player levels (5, 6 and 7
// hearts from 0, 100 and 300 experience) and a two-step tutorial: complete master data.
inline void FillMasterData() {
    DataTableProperty::ForEachTable(Master(), [](auto& table, auto) {
        using Row = typename std::decay_t<decltype(*table)>::Row::element_type;
        table = Table<std::remove_const_t<Row>>({});
    });
    Master().Setting = Table<SettingMaster>({SettingRow(600)});
    Master().PlayerLevel =
        Table<PlayerLevelMaster>({LevelRow(1, 5, 0), LevelRow(2, 6, 100), LevelRow(3, 7, 300)});
    Master().Tutorial = Table<TutorialMaster>(
        {masterdata::testing::TutorialRow{.id = 1, .next_id = 2}, masterdata::testing::TutorialRow{.id = 2}});
}

}  // namespace playerdata_testing
