#pragma once

#include <memory>
#include <string>

#include "app/screen/BaseModel.h"
#include "engine/rx/Observable.h"
#include "engine/ui/RecycledList.h"

// What the challenge window asks of the tutorial's model of it, which walks the player through the
// Achievement tab, the first row's hint and the close button. The tutorial folder builds it
// (ProgressionServices::TutorialChallenges).
class ITutorialChallengeModel : public BaseModel, public engine::IListDataSource {
public:
    // Binds a cell the list has just made.
    virtual void CellViewInstantiated(engine::RecycledList& list, engine::ListCell& cell) = 0;
    // A tab button, by its name.
    virtual void ChangeTab(const std::string& tabName) = 0;
    // The close button.
    virtual void Close() = 0;

    // The window's tutorial look is to be set up.
    virtual engine::Observable<engine::Unit> OnInitTutorial() const = 0;
    // The arrow at the tab is to go.
    virtual engine::Observable<engine::Unit> OnHideGuide() const = 0;
    // The arrow is to point at the close button.
    virtual engine::Observable<engine::Unit> OnGuideClose() const = 0;
    // The window is to close.
    virtual engine::Observable<engine::Unit> OnClose() const = 0;
    virtual engine::Observable<std::string> OnChangeTab() const = 0;
    // Whether the current tab has rows.
    virtual engine::Observable<bool> OnReloadData() const = 0;
};

// Makes the tutorial's challenge model for one step.
class ITutorialChallengeModels {
public:
    virtual ~ITutorialChallengeModels() = default;
    virtual std::shared_ptr<ITutorialChallengeModel> Create() = 0;
};
