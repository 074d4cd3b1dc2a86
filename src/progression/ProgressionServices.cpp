#include "progression/ProgressionServices.h"

engine::ServiceSlots& ProgressionServices::Slots() {
    static engine::ServiceSlots slots("progression");
    return slots;
}

engine::ServiceSlot<ISpotDrops> ProgressionServices::SpotDrops{Slots(), "ProgressionServices::SpotDrops"};
engine::ServiceSlot<IPuzzleStages> ProgressionServices::PuzzleStages{Slots(),
                                                                     "ProgressionServices::PuzzleStages"};
engine::ServiceSlot<IDailySpotServices> ProgressionServices::DailySpot{Slots(),
                                                                       "ProgressionServices::DailySpot"};
