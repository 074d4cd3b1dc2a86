/*
 * Defines the slots through which the progression's screens reach what higher folders supply,
 * together with the one list that groups them. Each slot is constructed with that list and its own
 * qualified name, so the folder's registration can empty them together through the list.
 */
#include "progression/ProgressionServices.h"

engine::ServiceSlots& ProgressionServices::Slots() {
    // A local static is built at its first use, so the list exists before the first slot below is
    // constructed with it, whichever source file's statics are initialised first.
    static engine::ServiceSlots slots("progression");
    return slots;
}

engine::ServiceSlot<ISpotDrops> ProgressionServices::SpotDrops{Slots(), "ProgressionServices::SpotDrops"};
engine::ServiceSlot<IMenuWindow> ProgressionServices::ProfileWindow{Slots(),
                                                                    "ProgressionServices::ProfileWindow"};
engine::ServiceSlot<IMenuWindow> ProgressionServices::CollectionWindow{
    Slots(), "ProgressionServices::CollectionWindow"};
engine::ServiceSlot<IMenuWindow> ProgressionServices::MigrationDialog{Slots(),
                                                                      "ProgressionServices::MigrationDialog"};
engine::ServiceSlot<IPuzzleStages> ProgressionServices::PuzzleStages{Slots(),
                                                                     "ProgressionServices::PuzzleStages"};
engine::ServiceSlot<IDailySpotServices> ProgressionServices::DailySpot{Slots(),
                                                                       "ProgressionServices::DailySpot"};
engine::ServiceSlot<ITutorialQuestModels> ProgressionServices::TutorialQuests{
    Slots(), "ProgressionServices::TutorialQuests"};
engine::ServiceSlot<ITutorialChallengeModels> ProgressionServices::TutorialChallenges{
    Slots(), "ProgressionServices::TutorialChallenges"};
