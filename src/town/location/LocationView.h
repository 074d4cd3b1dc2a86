#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "app/guide/UIGuide.h"
#include "app/screen/BaseView.h"
#include "app/toolkit/ProgressBar.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecycledList.h"
#include "engine/ui/Text.h"
#include "shop/reward/ItemIconList.h"
#include "town/location/LocationCell.h"
#include "town/location/LocationCellData.h"

// The location window: the list of the location's spots beside the selected spot's name, level, progress
// toward the next level, puzzle mode, drops, heart cost and the go button. A spot to point at gets a guide
// arrow for a while once its cell is on screen.
class LocationView : public BaseView {
public:
    static constexpr double MarkSeconds = 3;

    struct Parts {
        engine::Ref<engine::Text> locationTitle;
        engine::Ref<engine::Text> stageTitle;
        engine::Ref<engine::Text> stageLevel;
        engine::Ref<engine::Text> cost;
        engine::Ref<ProgressBar> stageProgress;
        engine::Ref<engine::Image> stageImage;
        engine::Ref<ItemIconList> rewardItemList;
        engine::Ref<engine::Button> rewardButton;
        engine::Ref<engine::Button> goButton;
        engine::Ref<engine::Button> closeButton;
        engine::Ref<engine::GameObject> typeWord;
        engine::Ref<engine::GameObject> typeSilhouette;
        engine::Ref<engine::GameObject> typeDarkness;
        engine::Ref<engine::RecycledList> scroller;
    };

    explicit LocationView(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // The location's title; the spot's side stays empty until a spot is selected.
    void Init(std::int32_t locationId);
    // The same, with the list held still.
    void TutorialInit(std::int32_t locationId);
    void SelectSpot(const LocationCellData& data);
    // Points at the cell of that index once it is on screen.
    void MarkSpot(std::int32_t index);
    // An arrow at the go button.
    void ShowTutorialGuide();
    // Ends the pointing now, for a window that closes.
    void OnHide();

    void SetScrollerDelegate(std::shared_ptr<engine::IListDataSource> source);
    void SetCellViewInstantiated(engine::RecycledList::CellCreated callback);
    engine::Observable<engine::Unit> OnClickGo() const;
    engine::Observable<engine::Unit> OnClickReward() const;
    engine::Observable<engine::Unit> OnClickClose() const;

    bool NeedToMark() const { return _needToMark; }
    UIGuide* Guide() const { return _uiGuide.Get(); }

protected:
    void Update() override;

private:
    engine::Task<void> Mark(engine::Ref<LocationCell> cell);
    void ClearSpot();

    Parts _parts;
    bool _needToMark = false;
    std::int32_t _markIndex = 0;
    std::unique_ptr<engine::CancellationSource> _cancelToken;
    engine::Ref<UIGuide> _uiGuide;
};
