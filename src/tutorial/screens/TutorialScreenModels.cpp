/*
 * Makes the tutorial's window models and plugs their factory into the slots of the town and the
 * progression. A window that asks a slot gets a new model holding the ids of the step; the
 * overload is chosen by the arguments.
 */
#include "tutorial/screens/TutorialScreenModels.h"

#include "progression/ProgressionServices.h"
#include "town/TownServices.h"
#include "tutorial/screens/TutorialChallengeModel.h"
#include "tutorial/screens/TutorialLocationModel.h"
#include "tutorial/screens/TutorialQuestModel.h"

namespace {

// One object without state serves all three slots, and its static storage keeps it alive while
// they may refer to it.
TutorialScreenModels g_models;

}  // namespace

std::shared_ptr<ITutorialLocationModel> TutorialScreenModels::Create(std::int32_t locationId,
                                                                     std::int32_t targetSpot,
                                                                     std::int32_t ruleNumber,
                                                                     bool isNewSpot) {
    auto model = std::make_shared<TutorialLocationModel>();
    model->LocationId = locationId;
    model->SpotId = targetSpot;
    model->PuzzleRule = ruleNumber;
    model->IsNewSpot = isNewSpot;
    return model;
}

std::shared_ptr<ITutorialQuestModel> TutorialScreenModels::Create(std::int32_t targetQuestId) {
    auto model = std::make_shared<TutorialQuestModel>();
    // Only the id is stored here; the cells are filled by Init, which is left to the receiver.
    model->QuestId = targetQuestId;
    return model;
}

std::shared_ptr<ITutorialChallengeModel> TutorialScreenModels::Create() {
    return std::make_shared<TutorialChallengeModel>();
}

void TutorialScreenModels::Register() {
    TownServices::TutorialLocations.Set(g_models);
    ProgressionServices::TutorialQuests.Set(g_models);
    ProgressionServices::TutorialChallenges.Set(g_models);
}

// Has to name the same three slots as Register.
void TutorialScreenModels::Reset() {
    TownServices::TutorialLocations.Reset();
    ProgressionServices::TutorialQuests.Reset();
    ProgressionServices::TutorialChallenges.Reset();
}
