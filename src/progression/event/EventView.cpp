/*
 * Fills the event window's card and tab from data handed in by its caller, and decides there which
 * parts are visible. Init puts the window in its resting state with the card hidden, ShowView
 * brings the card in, and UpdateTab and SetSpot write the contents. No state is kept between
 * calls, so each SetSpot sets every switch again.
 */
#include "progression/event/EventView.h"

#include <string>

#include "app/text/TextManager.h"
#include "app/text/Word.h"
#include "masterdata/MasterData.h"
#include "playerdata/assets/AssetBundleName.h"

namespace {

// A part the template leaves unassigned is skipped, here and in SetText, so the callers need no
// checks.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.Get()) target->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* target = label.Get()) target->SetText(text);
}

}  // namespace

void EventView::Init() {
    SetActive(_parts.dailySpotView, false);
    if (EventTab* tab = _parts.tab.Get()) {
        if (engine::Button* button = tab->GetParts().tabButton.Get()) button->SetInteractable(false);
    }
    SetActive(_parts.tipsBubble, false);
    if (engine::Button* tips = _parts.tipsButton.Get()) {
        // The hint is looked up at the tap, and further taps leave the bubble open.
        Subscribe(tips->OnClick(), [this] {
            SetText(_parts.tipsText, TextManager::Get("ui_event_daily_hint"));
            SetActive(_parts.tipsBubble, true);
        });
    }
}

void EventView::ShowView(EventTabType tab) {
    if (engine::Animator* animator = _parts.containerAnimator.Get()) animator->SetTrigger(ShowTrigger);
    SetActive(_parts.dailySpotView, tab == EventTabType::DailySpot);
}

void EventView::UpdateTab(const EventModel::EventTabData& data) {
    if (EventTab* tab = _parts.tab.Get()) tab->SetTabData(data);
}

void EventView::SetSpot(const EventModel::DailySpotData& data) {
    const auto& spots = Tarka::Setting::MasterData::Instance().Master().Spot;
    // A missing table or row gives null, and the title and weekday are then looked up with 0.
    const auto spot = spots ? spots->ByID(data.SpotId) : nullptr;
    SetText(_parts.title, Word::LocationTitle(spot ? spot->location_id : 0));
    SetText(_parts.spotName, Word::SpotName(data.SpotId).Name.value_or(""));
    SetText(_parts.weekday, Word::DayOfWeek(static_cast<OpenDayType>(spot ? spot->open_day : 0)));
    // The card picture has no language versions.
    if (engine::Image* picture = _parts.spotPicture.Get())
        _spriteLoader.ReplaceSprite(std::string(Nimbel::AssetBundleName::DailySpot), data.ResourceId,
                                    *picture);
    SetText(_parts.cost, std::to_string(data.Cost));
    if (RewardList* rewards = _parts.rewardList.Get()) rewards->SetStage(data.StageId);
    SetActive(_parts.freeContainer, data.IsAvailable);
    SetActive(_parts.adContainer, data.EnableAds);
    // Video and play buttons exclude each other: with EnableAds true the play button and the cost
    // disappear, even at the limit. IsPlayLimit only disables the play button and shows the
    // notice.
    if (engine::Button* ad = _parts.playByAdButton.Get()) ad->GetGameObject().SetActive(data.EnableAds);
    SetActive(_parts.costBase, !data.EnableAds);
    if (engine::Button* play = _parts.playButton.Get()) {
        play->GetGameObject().SetActive(!data.EnableAds);
        play->SetInteractable(!data.IsPlayLimit);
    }
    SetActive(_parts.limitContainer, data.IsPlayLimit);
}
