#pragma once

#include <cstdint>
#include <memory>

#include "app/screen/BaseModel.h"
#include "engine/rx/Observable.h"
#include "engine/ui/RecycledList.h"
#include "town/location/LocationCellData.h"

// What the location window asks of the tutorial's model of it, which lets the player do one thing: enter
// the guided spot. The tutorial folder builds it (TownServices::TutorialLocations).
class ITutorialLocationModel : public BaseModel, public engine::IListDataSource {
public:
    // The go button.
    virtual void EnterStage() = 0;
    // Binds a cell the list has just made.
    virtual void CellViewInstantiated(engine::RecycledList& list, engine::ListCell& cell) = 0;

    // The location shown, once the cells are built.
    virtual engine::Observable<std::int32_t> OnInit() const = 0;
    virtual engine::Observable<LocationCellData> OnSelectSpot() const = 0;
    // An arrow is to point at the go button.
    virtual engine::Observable<engine::Unit> OnShowGuide() const = 0;
};

// Makes the tutorial's location model for one step.
class ITutorialLocationModels {
public:
    virtual ~ITutorialLocationModels() = default;
    virtual std::shared_ptr<ITutorialLocationModel> Create(std::int32_t locationId, std::int32_t targetSpot,
                                                           std::int32_t ruleNumber, bool isNewSpot) = 0;
};
