/*
 * Fills the location, spot, stage, item and drop group tables with one small linked data set, so a
 * test can go from a location to its spots, from a spot to its stages, from a stage to its drop
 * group and from there to the items. The links are plain ids repeated from table to table, so an
 * id changed in one has to change in the others. Each assignment replaces the whole table: rows
 * set earlier in these five are gone, while the other master tables stay as they were.
 */
#pragma once

// The master rows of the location window's tests. Location 1 lists spots 11, 12 and 13 (spot 14 is its
// tutorial spot, listed nowhere); spot 11 has stages 111 to 113, spot 12 only stage 121, spot 13 none.
// Stage 111 drops from group 5: a booster, two materials, a ruby, a present, a heart, a third material and
// a second present; stage 112 from group 6, one material. Location 2 has no spots.

#include <cstdint>

#include "masterdata/ItemMaster.h"
#include "masterdata/LocationMaster.h"
#include "masterdata/SpotDropGroupMaster.h"
#include "masterdata/SpotMaster.h"
#include "masterdata/SpotStageMaster.h"
#include "masterdata/testing/MasterRows.h"
#include "playerdata/testing/MasterTables.h"
#include "store/ItemType.h"

namespace town::testing {

inline void SetLocationRows() {
    using namespace masterdata::testing;
    using playerdata_testing::Master;
    using playerdata_testing::Table;
    Master().Location =
        Table<LocationMaster>({LocationRow{.id = 1, .x = 100, .y = 100}, LocationRow{.id = 2}});
    Master().Spot = Table<SpotMaster>({
        SpotRow{.id = 11, .location_id = 1, .resource_id = 7},
        SpotRow{.id = 12, .location_id = 1, .resource_id = 8},
        SpotRow{.id = 13, .location_id = 1, .resource_id = 9},
        SpotRow{.id = 14, .location_id = 1, .tutorial = 1},
    });
    // A field left out keeps the default of its row type: the level 1 stages name no play count,
    // and stages 113 and 121 no drop group. Where one is named it rises with the level, 4 plays
    // for stage 112 and 6 for stage 113.
    Master().SpotStage = Table<SpotStageMaster>({
        StageRow{
            .id = 111, .spot_id = 11, .level = 1, .file_ids = {1}, .required_count = 2, .drop_group_id = 5},
        StageRow{.id = 112,
                 .spot_id = 11,
                 .level = 2,
                 .file_ids = {1},
                 .required_play_count = 4,
                 .required_count = 3,
                 .drop_group_id = 6},
        StageRow{.id = 113, .spot_id = 11, .level = 3, .file_ids = {1}, .required_play_count = 6},
        StageRow{.id = 121, .spot_id = 12, .level = 1, .file_ids = {1}, .required_count = 1},
    });
    const auto type = [](ItemType t) { return static_cast<std::int32_t>(t); };
    // Item numbers count within a type, so number 1 occurs once for each type and only type and
    // number together tell items apart: material 2 is item 302, present 2 is item 802.
    Master().Item = Table<ItemMaster>({
        ItemRow{.id = 401, .item_type = type(ItemType::Booster), .item_number = 1},
        ItemRow{.id = 301, .item_type = type(ItemType::Material), .item_number = 1},
        ItemRow{.id = 302, .item_type = type(ItemType::Material), .item_number = 2},
        ItemRow{.id = 303, .item_type = type(ItemType::Material), .item_number = 3},
        ItemRow{.id = 101, .item_type = type(ItemType::Ruby), .item_number = 1},
        ItemRow{.id = 801, .item_type = type(ItemType::Present), .item_number = 1},
        ItemRow{.id = 802, .item_type = type(ItemType::Present), .item_number = 2},
        ItemRow{.id = 201, .item_type = type(ItemType::Heart), .item_number = 1},
    });
    // Group 5 mixes the types: its materials are rows 2, 6 and 7, its presents rows 4 and 8, so
    // row order differs from an order by type. Item 303 is in both groups, with count 1 in group 5
    // and 4 in group 6, which tells the two drops apart.
    Master().SpotDropGroup = Table<SpotDropGroupMaster>({
        SpotDropGroupRow{.id = 1, .drop_group_id = 5, .drop_item_id = 401, .drop_count = 1},
        SpotDropGroupRow{.id = 2, .drop_group_id = 5, .drop_item_id = 301, .drop_count = 2},
        SpotDropGroupRow{.id = 3, .drop_group_id = 5, .drop_item_id = 101, .drop_count = 5},
        SpotDropGroupRow{.id = 4, .drop_group_id = 5, .drop_item_id = 801, .drop_count = 1},
        SpotDropGroupRow{.id = 5, .drop_group_id = 5, .drop_item_id = 201, .drop_count = 1},
        SpotDropGroupRow{.id = 6, .drop_group_id = 5, .drop_item_id = 302, .drop_count = 3},
        SpotDropGroupRow{.id = 7, .drop_group_id = 5, .drop_item_id = 303, .drop_count = 1},
        SpotDropGroupRow{.id = 8, .drop_group_id = 5, .drop_item_id = 802, .drop_count = 2},
        SpotDropGroupRow{.id = 9, .drop_group_id = 6, .drop_item_id = 303, .drop_count = 4},
    });
}

}  // namespace town::testing
