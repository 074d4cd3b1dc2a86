#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "masterdata/MasterData.h"
#include "masterdata/testing/MasterDataFixture.h"

namespace puzzle::testing {

// The master data fixture with a way to hand a test its own rows of a table.
class PuzzleTablesFixture : public masterdata::testing::MasterDataFixture {
protected:
    static DataTableProperty& Tables() { return Tarka::Setting::MasterData::Instance().Master(); }

    template <class T>
    static void SetRows(DataTableProperty::Table<T>& table, std::vector<T> rows) {
        typename Tarka::Setting::Datatable<T>::RowList list;
        list.reserve(rows.size());
        for (auto& row : rows) list.push_back(std::make_shared<const T>(std::move(row)));
        table = std::make_shared<const Tarka::Setting::Datatable<T>>(std::move(list));
    }

    // A stage row with the columns the puzzle reads most; the rest as the test sets them.
    static SpotStageMaster Stage(int32_t id, int32_t spotId, int32_t level, int32_t dropGroup = 0) {
        SpotStageMaster stage;
        stage.id = id;
        stage.spot_id = spotId;
        stage.level = level;
        stage.drop_group_id = dropGroup;
        return stage;
    }
    static SpotMaster Spot(int32_t id, int32_t locationId, int32_t character = 0) {
        SpotMaster spot;
        spot.id = id;
        spot.location_id = locationId;
        spot.character = character;
        return spot;
    }
};

}  // namespace puzzle::testing
