#include "progression/challenge/ChallengeView.h"

#include "app/audio/AudioManager.h"
#include "app/text/TextManager.h"
#include "progression/challenge/ChallengeCell.h"
#include "progression/challenge/ChallengeTab.h"

void ChallengeView::UpdateTab(const std::string& tabName) {
    if (ButtonGroup* tabs = _parts.tabGroup.Get()) tabs->SetActiveButton(tabName);
    if (engine::RecycledList* list = _parts.scroller.Get()) list->ReloadData(0);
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
    auto* cell = list ? dynamic_cast<ChallengeCell*>(list->GetCellViewAtDataIndex(index)) : nullptr;
    if (cell) cell->OnReceivedReward().Forget();
}

void ChallengeView::OnOpenReward() {
    if (Nimbel::AudioManager* audio = Nimbel::AudioManager::Instance()) audio->PlaySE(_parts.rewardSe);
}

void ChallengeView::SetScrollerDelegate(std::shared_ptr<engine::IListDataSource> source) {
    if (engine::RecycledList* list = _parts.scroller.Get()) list->SetDataSource(std::move(source));
}

void ChallengeView::SetCellViewInstantiated(engine::RecycledList::CellCreated callback) {
    if (engine::RecycledList* list = _parts.scroller.Get()) list->SetCellCreated(std::move(callback));
}

engine::Observable<std::string> ChallengeView::OnClickTab() const {
    return _parts.tabGroup->OnClick();
}

engine::Observable<engine::Unit> ChallengeView::OnClickClose() const {
    return _parts.closeButton->OnClick();
}
