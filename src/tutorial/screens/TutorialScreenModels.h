#pragma once

#include <cstdint>
#include <memory>

#include "progression/challenge/ITutorialChallengeModel.h"
#include "progression/quest/ITutorialQuestModel.h"
#include "town/location/ITutorialLocationModel.h"

// The tutorial's models of the location, quest and challenge windows, which those windows ask for
// through their folders' slots when a tutorial step opens them.
class TutorialScreenModels final : public ITutorialLocationModels,
                                   public ITutorialQuestModels,
                                   public ITutorialChallengeModels {
public:
    std::shared_ptr<ITutorialLocationModel> Create(std::int32_t locationId, std::int32_t targetSpot,
                                                   std::int32_t ruleNumber, bool isNewSpot) override;
    std::shared_ptr<ITutorialQuestModel> Create(std::int32_t targetQuestId) override;
    std::shared_ptr<ITutorialChallengeModel> Create() override;

    // Fills the slots of the town and the progression; Reset empties them.
    static void Register();
    static void Reset();
};
