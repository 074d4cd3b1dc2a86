/*
 * Carries out what the presenter asks of the window and passes presses back as observables; it
 * keeps no challenge data of its own. The rows come from the data source given to the scroller, so
 * a redraw here means asking that source again. The single piece of state besides the parts is the
 * tutorial's guide, which is created on first use and then moved from target to target.
 */
#include "progression/challenge/ChallengeView.h"

#include "app/audio/AudioManager.h"
#include "app/stack/GlobalCanvas.h"
#include "app/text/TextManager.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "progression/challenge/ChallengeCell.h"
#include "progression/challenge/ChallengeTab.h"

void ChallengeView::UpdateTab(const std::string& tabName) {
    if (ButtonGroup* tabs = _parts.tabGroup.Get()) tabs->SetActiveButton(tabName);
    // The rows are read anew from the data source, which should therefore hold the new tab's
    // challenges before this is called.
    if (engine::RecycledList* list = _parts.scroller.Get()) list->ReloadData(0);
    // Serves the daily tab and also any name that the two checks below do not match.
    const char* notice = "ui_challenge_daily_notice";
    if (tabName == ChallengeTab::TabNameAchievement) notice = "ui_challenge_total_notice";
    if (tabName == ChallengeTab::TabNameWeekly) notice = "ui_challenge_weekly_notice";
    if (engine::Text* text = _parts.noChallengesText.Get()) text->SetText(TextManager::Get(notice));
}

void ChallengeView::ReloadContents(bool hasData) {
    if (engine::GameObject* notice = _parts.noChallenges.Get()) notice->SetActive(!hasData);
}

void ChallengeView::OnReceivedReward(std::int32_t index) {
    engine::RecycledList* list = _parts.scroller.Get();
    // Null when there is no list or no cell for that index; nothing is played then.
    auto* cell = list ? dynamic_cast<ChallengeCell*>(list->GetCellViewAtDataIndex(index)) : nullptr;
    // The animation runs on by itself, and the caller does not wait for it.
    if (cell) cell->OnReceivedReward().Forget();
}

void ChallengeView::OnOpenReward() {
    if (Nimbel::AudioManager* audio = Nimbel::AudioManager::Instance()) audio->PlaySE(_parts.rewardSe);
}

void ChallengeView::InitTutorial() {
    if (engine::RecycledList* list = _parts.scroller.Get()) list->SetDraggable(false);
    // Made once as a child of this view; later calls find it in _uiGuide and only point it again.
    if (!_uiGuide) {
        _uiGuide = engine::Engine::Instance().Instantiate<UIGuide>(
            Nimbel::UI::GlobalCanvas::Prefabs().UIGuide, &GetTransform());
    }
    ButtonGroup* tabs = _parts.tabGroup.Get();
    engine::Button* tab = tabs ? tabs->GetButton(std::string(ChallengeTab::TabNameAchievement)) : nullptr;
    engine::RectTransform* target = tab ? engine::RectTransform::Of(tab->GetGameObject()) : nullptr;
    // Without the Achievement button there is no target, and the guide stays as it was.
    if (UIGuide* guide = _uiGuide.Get(); guide && target) guide->ShowGuide(*target, true, 0);
}

void ChallengeView::HideTutorial() {
    if (UIGuide* guide = _uiGuide.Get()) guide->HideGuide();
}

void ChallengeView::GuideClose() {
    UIGuide* guide = _uiGuide.Get();
    // Does nothing unless InitTutorial has made the guide, so the list is not reloaded either.
    if (!guide) return;
    engine::Button* close = _parts.closeButton.Get();
    if (engine::RectTransform* target = close ? engine::RectTransform::Of(close->GetGameObject()) : nullptr)
        guide->ShowGuide(*target, false, -45);
    if (engine::RecycledList* list = _parts.scroller.Get()) list->ReloadData(0);
}

void ChallengeView::SetScrollerDelegate(std::shared_ptr<engine::IListDataSource> source) {
    if (engine::RecycledList* list = _parts.scroller.Get()) list->SetDataSource(std::move(source));
}

void ChallengeView::SetCellViewInstantiated(engine::RecycledList::CellCreated callback) {
    if (engine::RecycledList* list = _parts.scroller.Get()) list->SetCellCreated(std::move(callback));
}

engine::Observable<std::string> ChallengeView::OnClickTab() const {
    // An observable has to be returned, so the tab bar must exist here, whereas the setters above
    // can skip a part that is absent.
    return _parts.tabGroup->OnClick();
}

engine::Observable<engine::Unit> ChallengeView::OnClickClose() const {
    return _parts.closeButton->OnClick();
}
