#pragma once

#include <cstdint>
#include <memory>

#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/Task.h"
#include "masterdata/TutorialMaster.h"
#include "playerdata/DroppedItemEvent.h"
#include "town/home/ITutorialHomeModel.h"

class TutorialScenarioDialog;

// The home screen's model during the tutorial: it runs the current step of the tutorial record (a story,
// a guide at a location or a menu button, a tutorial spot's location window, a gift falling on the town,
// the tutorial quest and challenge windows, the review word, a resident's present, the finish) and moves
// the record on, saving it at every step, when the step is done. Taps on other locations and clicks on
// other buttons change nothing. Made through shared ownership (std::make_shared), which the gift step's
// late call relies on.
class TutorialHomeModel final : public ITutorialHomeModel,
                                public std::enable_shared_from_this<TutorialHomeModel> {
public:
    // From the gift's fall to the next step, in real time.
    static constexpr double DropItemSeconds = 2.0;

    void Init() override {}
    void ProcessTutorial() override;
    // One row on, saved, then that row's step.
    void NextTutorial();
    void OpenLocation(std::int32_t locationId) override;
    void OpenMenu(HomeMenuType type) override;
    // The story dialog from this row's page on; its closing runs the step the story led to.
    void ShowStoryPopup(std::shared_ptr<const TutorialMaster> row);

    engine::Observable<HomeMenuType> OnShowGuide() const override { return _onShowGuide.AsObservable(); }
    engine::Observable<std::int32_t> OnShowLocationGuide() const override {
        return _onShowLocationGuide.AsObservable();
    }
    engine::Observable<engine::Unit> OnHideGuide() const override { return _onHideGuide.AsObservable(); }
    engine::Observable<DroppedItemEvent> OnAddDroppedItem() const override {
        return _onAddDroppedItem.AsObservable();
    }

private:
    // The record one row on, saved.
    static void Advance();
    void PlaySpot(const TutorialMaster& row, bool isNewSpot);
    void DropItem(const TutorialMaster& row);
    void ShowReview();
    void AddFriendShip(const TutorialMaster& row);
    // The gift step's end: it outlives the home scene, and then only moves the record on.
    static engine::Task<void> AfterDrop(std::weak_ptr<TutorialHomeModel> model);

    engine::Subject<HomeMenuType> _onShowGuide;
    engine::Subject<std::int32_t> _onShowLocationGuide;
    engine::Subject<engine::Unit> _onHideGuide;
    engine::Subject<DroppedItemEvent> _onAddDroppedItem;
};

// The slot's maker of the model (TownServices::TutorialHome).
class TutorialHomeModels final : public ITutorialHomeModels {
public:
    std::shared_ptr<ITutorialHomeModel> Create() override { return std::make_shared<TutorialHomeModel>(); }
};
