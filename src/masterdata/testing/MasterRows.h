/*
 * Gives tests plain aggregates whose fields have defaults, so a test sets the columns it cares
 * about and leaves the rest. Each struct has a conversion operator that passes its fields by
 * position to the constructor of the matching master class. Field order and constructor order have
 * to agree there: neighbouring columns often share int32_t, so a swap would still compile and put
 * values in the wrong columns. Designated initializers must follow the order in which the fields
 * are declared, so moving a field can break the tests that name it.
 */
#pragma once

// Master rows for tests, built by naming their columns: `StageRow{.id = 502, .spot_id = 5, .level = 2}`
// stands for the row whose other columns are zero or empty. Each converts to its row class, so a list of
// them fills a table.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "masterdata/CharacterLevelMaster.h"
#include "masterdata/CharacterRewardMaster.h"
#include "masterdata/ItemMaster.h"
#include "masterdata/LocationMaster.h"
#include "masterdata/PlayerLevelMaster.h"
#include "masterdata/SpotDropGroupMaster.h"
#include "masterdata/SpotMaster.h"
#include "masterdata/SpotStageMaster.h"
#include "masterdata/TutorialMaster.h"

namespace masterdata::testing {

// Has no constructors, which keeps it an aggregate; designated initializers work only on
// aggregates.
struct SpotRow {
    int32_t id = 0;
    int32_t location_id = 0;
    int32_t tutorial = 0;
    int32_t priority = 0;
    int32_t open_day = 0;
    int32_t background = 0;
    int32_t resource_id = 0;
    int32_t bgm_id = 0;
    int32_t character = 0;

    // Not marked explicit, so a SpotRow can stand where a SpotMaster is expected, for instance in
    // the initializer list of a std::vector<SpotMaster>.
    operator SpotMaster() const {
        return SpotMaster(id, location_id, tutorial, priority, open_day, background, resource_id, bgm_id,
                          character);
    }
};

struct StageRow {
    int32_t id = 0;
    int32_t spot_id = 0;
    int32_t level = 0;
    // Left out, this is an empty vector, and the conversion copies it into the call as such.
    std::vector<int32_t> file_ids;
    int32_t clear_exp = 0;
    int32_t limit_time = 0;
    int32_t target_count = 0;
    int32_t required_play_count = 0;
    int32_t required_item_id = 0;
    int32_t required_count = 0;
    int32_t drop_group_id = 0;
    int32_t treasure_drop_rate = 0;
    int32_t treasure_group_id = 0;

    // For StageRow{.id = 502, .spot_id = 5, .level = 2} the call gets 502, 5, 2, an empty list and
    // then nine zeros.
    operator SpotStageMaster() const {
        return SpotStageMaster(id, spot_id, level, file_ids, clear_exp, limit_time, target_count,
                               required_play_count, required_item_id, required_count, drop_group_id,
                               treasure_drop_rate, treasure_group_id);
    }
};

struct SpotDropGroupRow {
    int32_t id = 0;
    int32_t drop_group_id = 0;
    int32_t drop_item_id = 0;
    int32_t drop_count = 0;
    int32_t drop_percent = 0;

    operator SpotDropGroupMaster() const {
        return SpotDropGroupMaster(id, drop_group_id, drop_item_id, drop_count, drop_percent);
    }
};

struct LocationRow {
    int32_t id = 0;
    // Unset means std::nullopt, which differs from an empty string, so a test can build either
    // kind of row.
    std::optional<std::string> scenario_resource_id;
    std::optional<std::string> scenario_text_id;
    int32_t x = 0;
    int32_t y = 0;

    operator LocationMaster() const {
        return LocationMaster(id, scenario_resource_id, scenario_text_id, x, y);
    }
};

struct ItemRow {
    int32_t id = 0;
    int32_t item_type = 0;
    int32_t item_number = 0;

    operator ItemMaster() const { return ItemMaster(id, item_type, item_number); }
};

struct CharacterLevelRow {
    int32_t id = 0;
    int32_t level = 0;
    int32_t friendship_count = 0;

    operator CharacterLevelMaster() const { return CharacterLevelMaster(id, level, friendship_count); }
};

struct CharacterRewardRow {
    int32_t id = 0;
    int32_t character_id = 0;
    int32_t level = 0;
    int32_t reward_type = 0;
    int32_t reward_item_id = 0;
    int32_t reward_count = 0;

    operator CharacterRewardMaster() const {
        return CharacterRewardMaster(id, character_id, level, reward_type, reward_item_id, reward_count);
    }
};

struct PlayerLevelRow {
    int32_t id = 0;
    int32_t level = 0;
    int32_t max_heart = 0;
    int32_t required_xp = 0;
    std::vector<int32_t> tips_ids;

    operator PlayerLevelMaster() const {
        return PlayerLevelMaster(id, level, max_heart, required_xp, tips_ids);
    }
};

struct TutorialRow {
    int32_t id = 0;
    int32_t next_id = 0;
    int32_t tutorial_type = 0;
    int32_t tutorial_type_value = 0;
    int32_t extra_value = 0;

    // All five arguments are int32_t, so the compiler cannot notice two of them changing places.
    operator TutorialMaster() const {
        return TutorialMaster(id, next_id, tutorial_type, tutorial_type_value, extra_value);
    }
};

}  // namespace masterdata::testing
