/*
 * Fills the window from the data it is given and hands button clicks out as streams, taking no
 * decisions about them itself. Init empties the spot's side, and SelectSpot fills it and redraws
 * the list. Pointing at a spot spans several frames: MarkSpot leaves a request, Update waits until
 * the cell has a view, and Mark then shows the arrow for a fixed time unless OnHide cancels it.
 */
#include "town/location/LocationView.h"

#include <algorithm>
#include <string>

#include "app/stack/GlobalCanvas.h"
#include "app/text/Word.h"
#include "assets/IconManager.h"
#include "engine/core/Engine.h"
#include "engine/task/Awaitables.h"
#include "engine/ui/RectTransform.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.Get()) target->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* target = label.Get()) target->SetText(text);
}

}  // namespace

void LocationView::Init(std::int32_t locationId) {
    SetText(_parts.locationTitle, Word::LocationTitle(locationId));
    ClearSpot();
}

void LocationView::TutorialInit(std::int32_t locationId) {
    Init(locationId);
    if (engine::RecycledList* list = _parts.scroller.Get()) list->SetDraggable(false);
}

// Also empties the drops and the picture, so nothing of an earlier spot shows beside a new
// location.
void LocationView::ClearSpot() {
    SetText(_parts.stageTitle, "");
    SetText(_parts.stageLevel, "");
    SetText(_parts.cost, "");
    SetActive(_parts.typeWord, false);
    SetActive(_parts.typeSilhouette, false);
    SetActive(_parts.typeDarkness, false);
    if (ItemIconList* rewards = _parts.rewardItemList.Get()) rewards->Clear();
    if (engine::Image* image = _parts.stageImage.Get()) image->SetSprite(nullptr);
}

void LocationView::SelectSpot(const LocationCellData& data) {
    // A spot without a name gets an empty title.
    SetText(_parts.stageTitle, Word::SpotName(data.SpotId).Name.value_or(""));
    SetText(_parts.stageLevel, Word::Lv(data.StageLevel));
    // At the highest level the bar keeps what it showed.
    if (data.PlayCountMax != 0) {
        // PlayCount is progress within the current level: 3 of 6 fills half the bar. The check
        // above keeps a maximum of 0 from reaching it.
        if (ProgressBar* bar = _parts.stageProgress.Get())
            bar->SetProgress(static_cast<float>(data.PlayCount), static_cast<float>(data.PlayCountMax));
    }
    // The three marks are set together, so at most one stays lit and the previous mode's goes out.
    SetActive(_parts.typeDarkness, data.ModeType == PuzzleModeType::Shadow);
    SetActive(_parts.typeWord, data.ModeType == PuzzleModeType::Word);
    SetActive(_parts.typeSilhouette, data.ModeType == PuzzleModeType::Silhouette);
    if (ItemIconList* rewards = _parts.rewardItemList.Get()) {
        // Cleared first, so the new drops replace the old ones instead of joining them.
        rewards->Clear();
        rewards->AddItemList(data.RewardList);
    }
    SetText(_parts.cost, std::to_string(data.RequiredHeart));
    if (engine::Image* image = _parts.stageImage.Get()) {
        if (IconManager* icons = IconManager::Instance())
            image->SetSprite(icons->GetSpotIcon(std::to_string(data.ResourceId)));
    }
    // Redraws the cells so that they show the new selection. Views taken from the list earlier may
    // then stand for other cells.
    if (engine::RecycledList* list = _parts.scroller.Get()) list->ReloadData(0);
}

void LocationView::MarkSpot(std::int32_t index) {
    _needToMark = true;
    _markIndex = index;
}

void LocationView::Update() {
    // The request stays pending for as long as the cell is out of sight, and is looked at again
    // each frame.
    if (!_needToMark) return;
    engine::RecycledList* list = _parts.scroller.Get();
    if (!list) return;
    // Only a cell on screen has a view.
    if (auto* cell = dynamic_cast<LocationCell*>(list->GetCellViewAtDataIndex(_markIndex)))
        Run(Mark(engine::Ref<LocationCell>(cell)));
}

// Takes the cell as a Ref because it can be gone by the time the wait ends, hence the second check
// before the arrow is hidden.
engine::Task<void> LocationView::Mark(engine::Ref<LocationCell> cell) {
    _cancelToken = std::make_unique<engine::CancellationSource>();
    const engine::CancellationToken token = _cancelToken->Token();
    // Cleared before the wait, or the next Update would start a second pointing at the same cell.
    _needToMark = false;
    engine::RecycledList& list = *_parts.scroller;
    // Leaves one cell above the marked one: index 8 puts 7 at the top, and index 0 stays at 0.
    // Dragging is then held off so the cell cannot leave the screen.
    list.JumpToDataIndex(std::max(0, _markIndex - 1));
    list.SetDraggable(false);
    if (LocationCell* shown = cell.Get()) shown->ShowGuide(true);
    try {
        co_await engine::Delay(MarkSeconds, token);
    } catch (const engine::OperationCanceledException&) {
        // The window is closing: nothing of it is touched any more.
        co_return;
    }
    if (LocationCell* shown = cell.Get()) shown->ShowGuide(false);
    list.SetDraggable(true);
}

void LocationView::OnHide() {
    // Cancelling makes the wait in Mark throw, which ends it before it touches the list or cell
    // again. Without any pointing so far there is no source to cancel.
    if (_cancelToken) _cancelToken->Cancel();
}

void LocationView::ShowTutorialGuide() {
    engine::Button* go = _parts.goButton.Get();
    engine::RectTransform* target = go ? engine::RectTransform::Of(go->GetGameObject()) : nullptr;
    if (!target) return;
    // The guide is created once, under this window, and reused by later calls.
    if (!_uiGuide) {
        _uiGuide = engine::Engine::Instance().Instantiate<UIGuide>(
            Nimbel::UI::GlobalCanvas::Prefabs().UIGuide, &GetTransform());
    }
    if (UIGuide* guide = _uiGuide.Get()) guide->ShowGuide(*target, false, 0);
}

void LocationView::SetScrollerDelegate(std::shared_ptr<engine::IListDataSource> source) {
    // The scroller is required here, as are the buttons in the methods below: none of them checks
    // its part for null.
    _parts.scroller->SetDataSource(std::move(source));
}

void LocationView::SetCellViewInstantiated(engine::RecycledList::CellCreated callback) {
    _parts.scroller->SetCellCreated(std::move(callback));
}

engine::Observable<engine::Unit> LocationView::OnClickGo() const {
    return _parts.goButton->OnClick();
}

engine::Observable<engine::Unit> LocationView::OnClickReward() const {
    return _parts.rewardButton->OnClick();
}

engine::Observable<engine::Unit> LocationView::OnClickClose() const {
    return _parts.closeButton->OnClick();
}
