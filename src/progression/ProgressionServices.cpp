#include "progression/ProgressionServices.h"

engine::ServiceSlots& ProgressionServices::Slots() {
    static engine::ServiceSlots slots("progression");
    return slots;
}

engine::ServiceSlot<ISpotDrops> ProgressionServices::SpotDrops{Slots(), "ProgressionServices::SpotDrops"};
