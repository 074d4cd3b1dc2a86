#pragma once

#include <cstdint>
#include <memory>

#include "app/screen/BaseModel.h"
#include "engine/rx/Observable.h"
#include "engine/ui/RecycledList.h"

// What the quest window asks of the tutorial's model of it, which lets the player do one thing: receive
// the guided quest's reward. The tutorial folder builds it (ProgressionServices::TutorialQuests).
class ITutorialQuestModel : public BaseModel, public engine::IListDataSource {
public:
    // Binds a cell the list has just made.
    virtual void CellViewInstantiated(engine::RecycledList& list, engine::ListCell& cell) = 0;

    // Whether the list has a cell, at every rebuild.
    virtual engine::Observable<bool> OnReloadData() const = 0;
    // The reward has been shown: the window is to close.
    virtual engine::Observable<engine::Unit> OnReceiveReward() const = 0;
};

// Makes the tutorial's quest model for one step.
class ITutorialQuestModels {
public:
    virtual ~ITutorialQuestModels() = default;
    virtual std::shared_ptr<ITutorialQuestModel> Create(std::int32_t targetQuestId) = 0;
};
