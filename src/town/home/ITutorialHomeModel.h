#pragma once

#include <cstdint>
#include <memory>

#include "app/screen/BaseModel.h"
#include "engine/rx/Observable.h"
#include "playerdata/DroppedItemEvent.h"
#include "town/home/HomeTypes.h"

// The home screen's model while the tutorial runs: it runs the current step and takes the town's
// location taps and the menu clicks in place of the home model. The tutorial folder builds it
// (TownServices::TutorialHome).
class ITutorialHomeModel : public BaseModel {
public:
    // Runs the current step of the tutorial record.
    virtual void ProcessTutorial() = 0;
    virtual void OpenLocation(std::int32_t locationId) = 0;
    virtual void OpenMenu(HomeMenuType type) = 0;

    // The menu button to point at (Quest or Challenge).
    virtual engine::Observable<HomeMenuType> OnShowGuide() const = 0;
    // The town location to point at.
    virtual engine::Observable<std::int32_t> OnShowLocationGuide() const = 0;
    // Both guides go.
    virtual engine::Observable<engine::Unit> OnHideGuide() const = 0;
    // A gift to fly onto the town.
    virtual engine::Observable<DroppedItemEvent> OnAddDroppedItem() const = 0;
};

// Makes the tutorial's home model for one home scene.
class ITutorialHomeModels {
public:
    virtual ~ITutorialHomeModels() = default;
    virtual std::shared_ptr<ITutorialHomeModel> Create() = 0;
};
