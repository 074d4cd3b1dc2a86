/*
 * Defines the town's service slots, each tied at construction to one shared group, so that
 * resetting the group empties them together.
 */
#include "town/TownServices.h"

engine::ServiceSlots& TownServices::Slots() {
    // Built on first use, so the group exists before the static slots below that are constructed
    // with it.
    static engine::ServiceSlots slots("town");
    return slots;
}

engine::ServiceSlot<ITutorialLocationModels> TownServices::TutorialLocations{
    Slots(), "TownServices::TutorialLocations"};

engine::ServiceSlot<IHomeWindows> TownServices::HomeWindows{Slots(), "TownServices::HomeWindows"};

engine::ServiceSlot<IHomeHeaderProfile> TownServices::HomeHeaderProfile{Slots(), "TownServices::HomeHeaderProfile"};
engine::ServiceSlot<IDailyStatusEvents> TownServices::DailyStatus{Slots(), "TownServices::DailyStatus"};

engine::ServiceSlot<ITutorialHomeModels> TownServices::TutorialHome{Slots(), "TownServices::TutorialHome"};
