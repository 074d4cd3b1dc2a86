#pragma once

#include "engine/core/ServiceSlot.h"
#include "town/home/IHomeHeaderProfile.h"
#include "town/home/IDailyStatusEvents.h"
#include "town/home/IHomeWindows.h"
#include "town/home/ITutorialHomeModel.h"
#include "town/location/ITutorialLocationModel.h"

// What the town's screens reach above their folder, each through a slot that the higher folder fills in
// its registration.
class TownServices {
public:
    // The tutorial's; empty, the location window's tutorial step shows the window without a model to run.
    static engine::ServiceSlot<ITutorialLocationModels> TutorialLocations;

    // The windows of the shop, progression and social folders that the home opens; empty, those buttons
    // open nothing.
    static engine::ServiceSlot<IHomeWindows> HomeWindows;

    // The social folder's player strip inside the home header; empty, the header shows no profile.
    static engine::ServiceSlot<IHomeHeaderProfile> HomeHeaderProfile;
    // The analytics status the home's login on resume sends.
    static engine::ServiceSlot<IDailyStatusEvents> DailyStatus;

    // The tutorial's home model; empty, a home scene of an unfinished tutorial loads as a normal home.
    static engine::ServiceSlot<ITutorialHomeModels> TutorialHome;

    static engine::ServiceSlots& Slots();
};
