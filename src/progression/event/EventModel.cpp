/*
 * Finds the day's event spot from the weekday of the server-set clock, asks the server for its
 * status and publishes the result as card data. A play then takes one of three ways: a play
 * already open, a payment in rubies or a rewarded video. All three end in StartDailySpotStage.
 * They share _dailySpotData, which the status routine fills and the play methods read, so a status
 * has to arrive before a play can name its spot and stage.
 */
#include "progression/event/EventModel.h"

#include <utility>

#include "app/dialogs/ConnectingScope.h"
#include "app/stack/GlobalCanvas.h"
#include "app/text/TextManager.h"
#include "app/time/DateUtil.h"
#include "masterdata/MasterData.h"
#include "net/NetworkClient.h"
#include "net/messages/EventMessages.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/progression/DailySpotSave.h"
#include "playerdata/puzzle/PuzzleModeType.h"
#include "playerdata/puzzle/SpotSave.h"

using Nimbel::DateUtil;
using Nimbel::UI::GlobalCanvas;
using Tarka::Network::ApiName;
using Tarka::Network::NetworkClient;
using Tarka::Setting::MasterData;

namespace {

// Gives null when the weekday has no spot, so each caller checks the result.
std::shared_ptr<const SpotMaster> TodaysSpot() {
    return MasterData::GetCurrentDailySpot(static_cast<std::int32_t>(DateUtil::CurrentOpenDayType()));
}

}  // namespace

EventModel::~EventModel() {
    if (_movie) _movie->Dispose();
}

// The remaining time is set even when no spot is found; the open day then keeps its former value.
bool EventModel::FindTodaysSpot() {
    const auto spot = TodaysSpot();
    _tabData.DailySpotRemainingTime = DateUtil::RemainingDayTime(DateUtil::ServerTime());
    if (!spot) return false;
    _tabData.DailySpotOpenDay = static_cast<OpenDayType>(spot->open_day);
    return true;
}

// The tab data goes out before the init signal, and SetTab sends it once more. Without a spot for
// today the tab still opens, with the default tab data.
void EventModel::Init() {
    if (FindTodaysSpot()) {
        const auto spot = TodaysSpot();
        _tabData.TabType = EventTabType::DailySpot;
        _tabData.ResourceId = "banner_" + std::to_string(spot->resource_id);
    }
    _onUpdateTab.OnNext(_tabData);
    _onInit.OnNext(engine::Unit{});
    _onInit.OnCompleted();
    SetTab(EventTabType::DailySpot);
}

void EventModel::SetTab(EventTabType tab) {
    // Stops a repeated press from sending another status request.
    if (tab == _currentTab) return;
    _currentTab = tab;
    if (tab == EventTabType::DailySpot) RequestDailySpotStatus();
    _onChangeTab.OnNext(_currentTab);
    _onUpdateTab.OnNext(_tabData);
}

void EventModel::RequestDailySpotStatus() {
    engine::Run(DailySpotStatusRoutine(), LifetimeToken());
}

// Each failure, be it the request, its reply or a day without a spot, returns before the card data
// is published, so the view gets no update.
engine::Task<void> EventModel::DailySpotStatusRoutine() {
    _dailySpotData.Cost = DailySpotCost;
    Nimbel::UI::ConnectingScope connecting;
    const std::unique_ptr<NetworkClient> client = NetworkClient::CreateGet(ApiName::EventGetDailyEvent);
    if (co_await client->Send() != NetworkClient::RequestResult::Success) co_return;
    const auto reply = client->DeserializeResponse<Tarka::Response::EventGetDailyEvent>();
    if (!reply) co_return;
    // Must come before the spot is looked up, as the weekday is read from this clock: a reply from
    // just after midnight has to select the new day's spot.
    DateUtil::SetServerTime(reply->now);

    const auto spot = TodaysSpot();
    if (!spot) co_return;
    _dailySpotData.SpotId = spot->id;
    const auto stage = MasterData::GetStage(spot->id, 1);
    // A spot without a stage of level 1 gets stage id 0.
    _dailySpotData.StageId = stage ? stage->id : 0;
    FindTodaysSpot();

    UserSave& user = *UserManager::Instance().User;
    DailySpotSave& day = *user.DailySpot;
    const bool changed =
        day.ResetFreePlay(spot->id, reply->now) || day.ResumePaidToken(spot->id, reply->opened_at);
    _dailySpotData.ResourceId = "thumbnail_" + std::to_string(spot->resource_id);
    // Read after the free play and the paid token were brought up to date, since either can open a
    // play.
    _dailySpotData.IsAvailable = day.IsActive(spot->id);
    // The video is offered only while no play is open: an active spot turns it off even if the
    // day's video is still unused.
    _dailySpotData.EnableAds = !_dailySpotData.IsAvailable && day.CanPlayByAds();
    _dailySpotData.IsPlayLimit = day.IsDailyPlayLimit();
    if (changed) (void)user.Save();
    // Ended by hand so that the connecting scope is over before the card changes, not when the
    // routine returns.
    connecting.Dispose();
    _onShowDailySpot.OnNext(_dailySpotData);
}

// A false result also starts a new status request. The press that led here is dropped, and the
// player has to press again on the refreshed card.
bool EventModel::IsStillToday() {
    const auto& spots = MasterData::Instance().Master().Spot;
    const auto spot = spots ? spots->ByID(_dailySpotData.SpotId) : nullptr;
    if (spot && spot->open_day == static_cast<std::int32_t>(DateUtil::CurrentOpenDayType())) return true;
    RequestDailySpotStatus();
    return false;
}

void EventModel::PlayDailySpot() {
    if (!IsStillToday()) return;
    UserSave& user = *UserManager::Instance().User;
    // Checked before the rubies, so a play that is already open costs nothing.
    if (user.DailySpot->IsActive(_dailySpotData.SpotId)) {
        StartDailySpotStage();
        return;
    }
    if (user.HasEnoughItem(static_cast<std::int32_t>(ItemType::Ruby), 0, _dailySpotData.Cost)) {
        // Only Ok leads to the payment. The callback uses this model, and WhileAlive ties it to
        // the model's life because the popup can outlast it.
        GlobalCanvas::ShowPopup(
            "", TextManager::ReplaceWithKey("ui_event_daily_use_ruby", "ruby", _dailySpotData.Cost),
            WhileAlive([this](UIDialogResult result) {
                if (result == UIDialogResult::Ok) RequestOpenDailySpot();
            }),
            GlobalCanvas::PopupType::SmallNoTitle);
        return;
    }
    GlobalCanvas::ShowRubyShortage(nullptr);
}

void EventModel::PlayByAds() {
    if (!IsStillToday()) return;
    // Asks the save again instead of trusting the flag on the card, which dates from the last
    // status.
    if (!UserManager::Instance().User->DailySpot->CanPlayByAds()) return;
    IDailySpotServices* services = ProgressionServices::DailySpot.Get();
    if (!services) return;
    if (_movie) _movie->Dispose();
    _movie = services->CreateDailySpotMovie();
    _movie->Load();
    // Copied so that the reward opens the spot the video was started for, even if a status changes
    // the card data meanwhile.
    const std::int32_t spotId = _dailySpotData.SpotId;
    Subscribe(_movie->OnCompleted(), WhileAlive([this, spotId](bool rewarded) {
        // A video closed early, or one that failed, opens nothing.
        if (!rewarded) return;
        UserSave& user = *UserManager::Instance().User;
        user.DailySpot->ActiveByAd(spotId);
        (void)user.Save();
        StartDailySpotStage();
    }));
    // Played only after the subscription is in place, so its completion cannot be missed.
    _movie->PlayMovie();
}

void EventModel::RequestOpenDailySpot() {
    engine::Run(OpenDailySpotRoutine(), LifetimeToken());
}

// Nothing is recorded locally until the server has accepted the payment and its reply could be
// read.
engine::Task<void> EventModel::OpenDailySpotRoutine() {
    Nimbel::UI::ConnectingScope connecting;
    auto request = std::make_shared<Tarka::Request::EventOpenDailyEvent>();
    request->virtual_currency_amount = _dailySpotData.Cost;
    const std::unique_ptr<NetworkClient> client =
        NetworkClient::CreatePost(ApiName::EventOpenDailyEvent, request);
    if (co_await client->Send() != NetworkClient::RequestResult::Success) co_return;
    const auto reply = client->DeserializeResponse<Tarka::Response::EventOpenDailyEvent>();
    if (!reply) co_return;

    UserSave& user = *UserManager::Instance().User;
    user.DailySpot->ActivatePaidToken(_dailySpotData.SpotId, reply->opened_at);
    // The balance is replaced by the server's figures instead of reduced by the cost: 30 free and
    // 50 paid make 80.
    if (reply->virtual_currency)
        user.Ruby.SetRuby(reply->virtual_currency->free_amount + reply->virtual_currency->paid_amount);
    (void)user.Save();
    connecting.Dispose();
    StartDailySpotStage();
    if (IDailySpotServices* services = ProgressionServices::DailySpot.Get())
        services->DailyEventRubyUsage(_dailySpotData.Cost);
}

// The spot is added and saved only when it is not owned yet. Without a registered stage service
// that record is still kept, but no change of scene follows.
void EventModel::StartDailySpotStage() {
    UserSave& user = *UserManager::Instance().User;
    if (!user.Spot->HasSpot(_dailySpotData.SpotId)) {
        user.Spot->AddSpot(_dailySpotData.SpotId);
        (void)user.Save();
    }
    if (IPuzzleStages* stages = ProgressionServices::PuzzleStages.Get())
        stages->TransitionToPuzzle(_dailySpotData.StageId, static_cast<std::int32_t>(PuzzleModeType::Word),
                                   0);
}
