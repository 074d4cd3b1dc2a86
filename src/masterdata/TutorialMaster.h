#pragma once

#include <cstdint>
#include <string>

#include "engine/codec/MapRecordFormatter.h"
#include "masterdata/IDatatableRecord.h"

// What a tutorial step does.
enum class TutorialType : int32_t {
    StoryPopup = 1,
    GuideLocation = 2,
    PlaySpot = 3,
    DropItem = 4,
    GuideQuest = 5,
    GuideChallenge = 6,
    ReviewTutorial = 7,
    GuideNewLocation = 8,
    PlayNewSpot = 9,
    AddFriendShip = 10,
    TutorialFinish = 99,
};

// One step of the first-run tutorial, followed by the row whose id is next_id.
class TutorialMaster final : public IDatatableRecord {
public:
    static inline const std::string Name = "tutorial";

    int32_t id = 0;
    int32_t next_id = 0;
    int32_t tutorial_type = 0;
    int32_t tutorial_type_value = 0;
    int32_t extra_value = 0;

    TutorialMaster() = default;
    TutorialMaster(int32_t id, int32_t next_id, int32_t tutorial_type, int32_t tutorial_type_value,
                   int32_t extra_value);

    int32_t Key() const override { return id; }
    int32_t OpenDate() const override { return 0; }
    int32_t CloseDate() const override { return 0; }
    int32_t Priority() const override { return id; }
};

// The tutorial row as a map from column names to values, written in column order.
class TutorialMasterFormatter final : public engine::codec::MapRecordFormatter<TutorialMaster> {
public:
    TutorialMasterFormatter();
};
