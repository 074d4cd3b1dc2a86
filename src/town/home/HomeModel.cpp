/*
 * Carries out what the home scene's buttons and taps ask for and reports results through subjects.
 * One state value gates the actions: the trunk and productions answer in Normal, a screen touch
 * matters in HideUI, and the back key acts differently in EditMap. Flows that wait for a server or
 * a dialog are coroutines started with the model's lifetime token. The collect and trunk flows
 * change the user record first, save it, and then publish, so receivers find the record already up
 * to date.
 */
#include "town/home/HomeModel.h"

#include <memory>
#include <string>
#include <utility>

#include "app/dialogs/ConnectingScope.h"
#include "app/stack/GlobalCanvas.h"
#include "app/text/Language.h"
#include "app/text/TextManager.h"
#include "app/text/Word.h"
#include "app/time/DateUtil.h"
#include "app/toolkit/ExtensionMethod.h"
#include "engine/core/Application.h"
#include "engine/platform/Log.h"
#include "masterdata/MasterData.h"
#include "net/AppEnvironment.h"
#include "net/ApplicationStatus.h"
#include "net/NetworkClient.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ItemMessages.h"
#include "net/messages/TrunkMessages.h"
#include "playerdata/ManagedItem.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/assets/AssetBundleName.h"
#include "progression/challenge/ChallengePresenter.h"
#include "town/TownServices.h"
#include "town/location/LocationPresenter.h"
#include "town/location/LocationScenarioDialog.h"

using Nimbel::UI::GlobalCanvas;
using Tarka::Network::ApiErrorCode;
using Tarka::Network::ApiName;
using Tarka::Network::NetworkClient;
using Tarka::Setting::MasterData;
using RequestResult = NetworkClient::RequestResult;

namespace {

// Dereferences without a check: the manager must hold a user before the methods here run.
UserSave& User() {
    return *UserManager::Instance().User;
}

}  // namespace

// Brings the daily contents up to date, then publishes the unlocked characters and the day's
// banner, and signals _onInit last, so whoever waits for that signal comes after both. Receivers
// have to be subscribed before this call to get these first values.
void HomeModel::Init() {
    UserManager::Instance().UpdateDailyContents();
    const auto& characters = MasterData::Instance().Master().Character;
    if (characters) {
        for (const auto& row : characters->Array())
            if (User().Character->GetCharacter(row->id).IsMapUnlocked()) _onAddCharacter.OnNext(row->id);
    }
    const auto spot =
        MasterData::GetCurrentDailySpot(static_cast<std::int32_t>(Nimbel::DateUtil::CurrentOpenDayType()));
    // A day without a spot sends no banner event at all. With one, a resource id of 4 gives the
    // resource name banner_4, and the end time is worked out from the server's clock, not the
    // device's.
    if (spot) {
        HomeEventBannerData banner;
        banner.Type = HomeEventBannerType::DailyEventSpot;
        banner.FinishedAt = Nimbel::DateUtil::UnixTimeAtBeginningOfDay(Nimbel::DateUtil::ServerUnixTime(), 1);
        banner.BannerAssetBundleName = std::string(Nimbel::AssetBundleName::DailySpot);
        banner.BannerResourceName = "banner_" + std::to_string(spot->resource_id);
        banner.BannerTitle = TextManager::Get(EventTitleKey);
        _onUpdateEventData.OnNext({banner});
    }
    _onInit.OnNext();
    // Completing the subject makes the signal a one-time event; a completed subject passes on no
    // further values.
    _onInit.OnCompleted();
}

// The windows of other folders come through a service that may be null, in which case their
// buttons open nothing. Entering the layout editor, hiding the UI and opening the challenges do
// not depend on it.
void HomeModel::OpenMenu(HomeMenuType type) {
    IHomeWindows* windows = TownServices::HomeWindows.Get();
    switch (type) {
        case HomeMenuType::Quest:
            if (windows)
                windows->OpenQuest(WhileAlive([this](std::int32_t id) { ShowProductionDeco(id); }),
                                   WhileAlive([this](std::int32_t spotId) { FocusSpot(spotId); }));
            break;
        case HomeMenuType::Shop:
            if (windows) windows->OpenShop(ShopType::Limited);
            break;
        case HomeMenuType::EditMap:
            // The UI is hidden and the state set before _onBeginEditMap goes out, so a receiver
            // that asks for State() already reads EditMap. The achievement is reported while its
            // DecoEdit flag is still unset, not on every later visit.
            SetVisibleUI(false);
            _state = HomeState::EditMap;
            if (!User().Achievement->DecoEdit)
                UserManager::Instance().UpdateAchievement(AchievementType::BeginDecoEdit, 0, 0);
            _onBeginEditMap.OnNext();
            break;
        case HomeMenuType::Challenge:
            GlobalCanvas::UIStack().Open<ChallengePresenter>(GlobalCanvas::Prefabs().ChallengeWindow);
            break;
        case HomeMenuType::Menu:
            if (windows)
                windows->OpenMenu(WhileAlive([this](std::int32_t result) {
                    // Result 1 leads on to the friend menu; any other result leaves the UI and the
                    // state as they were.
                    if (result != 1) return;
                    SetVisibleUI(false);
                    _state = HomeState::FriendMenu;
                    // Fetched again because this callback runs later than the lookup at the top of
                    // OpenMenu, and the service may have changed since.
                    if (IHomeWindows* friends = TownServices::HomeWindows.Get())
                        friends->OpenFriendMenu(WhileAlive([this] {
                            SetVisibleUI(true);
                            _state = HomeState::Normal;
                        }));
                }));
            break;
        case HomeMenuType::HideUi:
            SetVisibleUI(false);
            _state = HomeState::HideUI;
            break;
        case HomeMenuType::Gacha:
            if (windows) windows->OpenGacha();
            break;
        // The block keeps the locals of this case out of the labels below, which could not jump
        // past their initialization otherwise.
        case HomeMenuType::News: {
            const std::string url = Tarka::Network::AppEnvironment::LocalizedNotice(Tarka::DataType::Language::Current);
            NotificationSave& notification = *UserManager::Instance().Notification;
            // The visit is stamped and saved before the window opens, so the news counts as viewed
            // from the tap on.
            notification.News().UpdateLastViewed(Nimbel::DateUtil::UnixTimeNow());
            (void)notification.Save();
            if (windows) windows->OpenNews(NewsTitleKey, url);
            break;
        }
        case HomeMenuType::MailBox:
            if (windows) windows->OpenCoupon();
            break;
        case HomeMenuType::CaptureScreenShot:
        case HomeMenuType::DailySpot:
            break;
    }
}

void HomeModel::ShowLocationLock(bool small) {
    GlobalCanvas::ShowMessage(Word::GetDialogText(LocationLockKey, "ui_ok", "ui_cancel"), nullptr,
                              small ? GlobalCanvas::PopupType::Small : GlobalCanvas::PopupType::Normal);
}

// Checks the lock first, then the one-time story, then opens the window. With a story this runs
// twice: the first pass marks the location and starts the dialog, and the second, called after the
// dialog, finds the mark and goes straight to the window.
void HomeModel::OpenLocation(std::int32_t locationId) {
    if (!UserManager::Instance().IsLocationOpen(locationId)) {
        ShowLocationLock(true);
        return;
    }
    SpotSave& spots = *User().Spot;
    if (spots.NeedToDisplayScenario(locationId)) {
        // Marked now, written with the next save of the user save.
        spots.AddScenarioDisplayedLocation(locationId);
        const auto& locations = MasterData::Instance().Master().Location;
        const auto row = locations ? locations->ByID(locationId) : nullptr;
        // A location without a row or without story text falls through to its window in the same
        // call; it is marked already, so the lookup is not repeated next time.
        if (row && row->scenario_text_id && !row->scenario_text_id->empty()) {
            engine::Run(ShowScenarioThenLocation(locationId, row->scenario_resource_id.value_or(""),
                                                 TextManager::Get(*row->scenario_text_id)),
                        LifetimeToken());
            return;
        }
    }
    OpenLocationWindow(locationId, 0);
}

// The strings are taken by value because the coroutine outlives the call that started it;
// references to the caller's temporaries would dangle after the first wait. The location must be
// marked before this starts, or the call at the end would show the story again and again.
engine::Task<void> HomeModel::ShowScenarioThenLocation(std::int32_t locationId, std::string assetName,
                                                      std::string text) {
    (void)co_await LocationScenarioDialog::ShowAsync(std::move(assetName), std::move(text), "");
    // The story is marked shown by now: this opens the window.
    OpenLocation(locationId);
}

// Finds the location from the spot and opens it with that spot marked. It goes past the story
// check of OpenLocation, so a story not yet shown stays due for a later visit.
void HomeModel::OpenLocationWithMark(std::int32_t spotId) {
    const auto& spots = MasterData::Instance().Master().Spot;
    const auto row = spots ? spots->ByID(spotId) : nullptr;
    if (!row) {
        engine::Log::Info("home: no spot row " + std::to_string(spotId) + " for a spot mark");
        return;
    }
    if (!UserManager::Instance().IsLocationOpen(row->location_id)) {
        ShowLocationLock(false);
        return;
    }
    OpenLocationWindow(row->location_id, spotId);
}

// A markSpotId of 0 stands for no mark, so 0 cannot be used as the id of a spot to mark.
void HomeModel::OpenLocationWindow(std::int32_t locationId, std::int32_t markSpotId) {
    GlobalCanvas::UIStack().Open<LocationPresenter>(
        GlobalCanvas::Prefabs().LocationWindow, [locationId, markSpotId](LocationPresenter& window) {
            if (markSpotId)
                window.ShowWithMarkSpot(locationId, markSpotId);
            else
                window.Show(locationId);
        });
}

// The banner's data is not looked at: every banner leads to the same event window.
void HomeModel::ClickBanner(const HomeEventBannerData&) {
    if (IHomeWindows* windows = TownServices::HomeWindows.Get()) windows->OpenEvent();
}

// Stores the layout and reports the number of placed decorations before saving, so the save comes
// after both. The state stays EditMap until EndEditMap is called.
void HomeModel::SaveEditMap(const MapEditData& data) {
    User().MapSave->UpdateMapEditData(data);
    UserManager::Instance().UpdateAchievement(AchievementType::EndDecoEdit, data.GetPlacedDecoCount(), 0);
    (void)User().Save();
}

void HomeModel::EndEditMap() {
    SetVisibleUI(true);
    _state = HomeState::Normal;
}

// Brings the UI back from HideUI alone; without the guard a touch during map editing or in the
// friend menu would reset the state to Normal.
void HomeModel::TouchScreen() {
    if (_state != HomeState::HideUI) return;
    SetVisibleUI(true);
    _state = HomeState::Normal;
}

void HomeModel::PinchMap() {
    UserManager::Instance().UpdateAchievement(AchievementType::MapAction, 0, 0);
}

void HomeModel::OpenTrunk() {
    if (_state != HomeState::Normal) return;
    engine::Run(RequestOpenTrunk(), LifetimeToken());
}

// These checks belong to the tap. Code that awaits RequestCollectProduction directly skips them,
// which is why that flow looks the production up again and tests it for null.
void HomeModel::CollectProduction(std::int32_t productionId) {
    if (_state != HomeState::Normal || !User().ProductionDeco->Exist(productionId)) return;
    engine::Run(RequestCollectProduction(productionId), LifetimeToken());
}

// Grants the output first and restarts the timer after it. The output row depends on the
// production's grade as well as its id. Rubies are granted by the server, while hearts and
// storable items are added locally.
engine::Task<void> HomeModel::RequestCollectProduction(std::int32_t productionId) {
    UserSave& user = User();
    const std::shared_ptr<ProductionDecoData> production = user.ProductionDeco->Get(productionId);
    if (!production) co_return;
    const auto effect = MasterData::GetProductionEffectMaster(productionId, production->Grade);
    const auto itemRow = effect ? MasterData::Instance().Master().Item
                                      ? MasterData::Instance().Master().Item->ByID(effect->item_id)
                                      : nullptr
                                : nullptr;
    if (!effect || !itemRow) {
        engine::Log::Info("home: production " + std::to_string(productionId) + " has no output row");
        co_return;
    }
    const ItemData item = Nimbel::ExtensionMethod::ToItemData(itemRow, effect->item_count);
    switch (item.Type) {
        case ItemType::Ruby: {
            auto request = std::make_shared<Tarka::Request::ItemDecoProduce>();
            request->deco_production_id = productionId;
            const std::unique_ptr<NetworkClient> client = NetworkClient::CreatePost(ApiName::ItemDecoProduce, request);
            // Starts as Cancel so that the value is defined before the reply. The inner block ends
            // the connecting scope as soon as the request is done, before the result is handled.
            RequestResult result = RequestResult::Cancel;
            {
                Nimbel::UI::ConnectingScope scope;
                result = co_await client->Send();
            }
            if (result != RequestResult::Success) {
                // The server holds that the production is not ready, so the local timer starts
                // over from the current tick and is saved. No reward is given, and no event goes
                // out.
                if (client->ErrorCode() == ApiErrorCode::DecoProductionNotReady) {
                    production->UpdateCollectedTick(GlobalCanvas::Tick());
                    (void)user.Save();
                }
                co_return;
            }
            const auto reply = client->DeserializeResponse<Tarka::Response::ItemDecoProduce>();
            user.ManagedItem->UpdateFromResponse(reply ? reply->item : nullptr);
            break;
        }
        case ItemType::Heart:
            // With true the hearts may pass the maximum: 2 more on a full 5 make 7.
            user.Heart->Recover(item.Count, true);
            break;
        case ItemType::Deco:
        case ItemType::Present:
        case ItemType::LocationSkin:
        case ItemType::DecoProduction:
            // The item store would drop it and the timer would restart for nothing.
            engine::Log::Info("home: production " + std::to_string(productionId) +
                              " yields an item the item store cannot hold; not collected");
            co_return;
        default:
            // The item is added before the quest notification is refreshed, so that the refresh
            // works with the new count.
            user.ManagedItem->Add(item.TypeInt(), item.Id, item.Count);
            UserManager::Instance().UpdateQuestNotification();
            break;
    }
    // Reached after a granted reward; a failed request or an item that cannot be stored has
    // returned before this point.
    production->UpdateCollectedTick(GlobalCanvas::Tick());
    (void)user.Save();
    // Publishes the full interval at once, so a production with 600 seconds shows 600 now instead
    // of waiting for the next Update.
    _onUpdateProductionData.OnNext(ProductionData{productionId, effect->interval_sec});
    DroppedItemEvent event;
    event.IsProductionReward = true;
    event.TargetId = productionId;
    event.ItemList = {item};
    _onAddDroppedItem.OnNext(event);
}

// Local item changes are uploaded first, since the server's reply is later taken into the same
// item record. A failed trunk request returns before the opening is counted, the achievement
// reported or anything published.
engine::Task<void> HomeModel::RequestOpenTrunk() {
    UserSave& user = User();
    // Its failure does not stop the opening.
    if (user.ManagedItem->Modified) (void)co_await user.ManagedItem->UploadSync();
    const std::unique_ptr<NetworkClient> client = NetworkClient::CreatePost(ApiName::TrunkGetMyTrunk);
    RequestResult result = RequestResult::Cancel;
    {
        Nimbel::UI::ConnectingScope scope;
        result = co_await client->Send();
    }
    if (result != RequestResult::Success) co_return;
    const auto reply = client->DeserializeResponse<Tarka::Response::TrunkGetMyTrunk>();
    user.ManagedItem->UpdateFromResponse(reply ? reply->item : nullptr);
    UserManager::Instance().MapTrunk().AddOpen();
    UserManager::Instance().UpdateAchievement(AchievementType::OpenTrunk, 1, 0);
    (void)user.Save();
    // The event is sent even when the reply names no reward; its item list is then left empty, and
    // receivers must cope with that.
    DroppedItemEvent event;
    event.IsTrunkReward = true;
    if (reply && reply->result)
        event.ItemList = {ItemData(static_cast<ItemType>(reply->result->type_id), reply->result->extra_type_id,
                                   reply->result->amount)};
    _onOpenTrunk.OnNext(event);
}

// While editing, the key is handed to the scene through _onBackEdit and the state is left alone.
// In every other state, HideUI included, it asks whether to quit, and just the Ok answer stops the
// application.
void HomeModel::OnBackKey() {
    if (_state == HomeState::EditMap) {
        _onBackEdit.OnNext();
        return;
    }
    GlobalCanvas::ShowPopupWithKey("", QuitConfirmKey, [](UIDialogResult result) {
        if (result == UIDialogResult::Ok) engine::Application::RequestStop();
    });
}

// Acts on the return to the foreground, when pauseStatus is false. An invalid device clock ends it
// early, so neither the challenges nor the login are looked at on that resume.
void HomeModel::ApplicationPause(bool pauseStatus) {
    if (pauseStatus) return;
    // A device clock set far from the server's would draw the day's challenges for the wrong date.
    if (!Nimbel::DateUtil::IsValidLocalTime()) return;
    User().ChallengeDaily->RefreshChallengeIfNeeded(*User().Spot);
    if (Tarka::Network::ApplicationStatus::NeedLogin()) engine::Run(SendLoginApiOnResume(), LifetimeToken());
}

engine::Task<void> HomeModel::SendLoginApiOnResume() {
    using Tarka::Network::ApplicationStatus;
    // The request carries the account's password: it is sent, never logged.
    auto request = std::make_shared<Tarka::Request::AccountLogin>(
        User().Profile->ToAccountLogin(ApplicationStatus::ApiDeviceInfo()));
    const std::unique_ptr<NetworkClient> client = NetworkClient::CreatePost(ApiName::AccountLogin, request);
    RequestResult result = RequestResult::Cancel;
    {
        Nimbel::UI::ConnectingScope scope;
        result = co_await client->Send();
    }
    // A failed login leaves the saved login time untouched, and the next resume asks NeedLogin
    // again.
    if (result != RequestResult::Success) co_return;
    const auto reply = client->DeserializeResponse<Tarka::Response::AccountLogin>();
    ApplicationStatus::SaveLoginTime();
    // The status event follows each successful login; without a currency in the reply it gets a
    // default-constructed one.
    if (IDailyStatusEvents* status = TownServices::DailyStatus.Get())
        status->DailyStatusEvent(reply && reply->virtual_currency ? *reply->virtual_currency
                                                                  : Tarka::Definition::VirtualCurrency{});
}

// Looks up each production's output row by its current grade and publishes the time left, one
// event per production. All of them go out in the same cached object, overwritten on each turn of
// the loop.
void HomeModel::Update() {
    for (const auto& [id, production] : User().ProductionDeco->Productions()) {
        const auto effect = MasterData::GetProductionEffectMaster(id, production->Grade);
        // A production without its output row shows no timer.
        if (!effect) continue;
        _productionCache.ProductionId = id;
        _productionCache.RemainingTime = production->CalcRemainingTime(GlobalCanvas::Tick(), *effect);
        _onUpdateProductionData.OnNext(_productionCache);
    }
}

// However many entries are queued, and whatever their types, the news opens once: three entries
// give one window. The queue is emptied first, so a second call does nothing until something new
// is added.
void HomeModel::ProcessEntryNotification() {
    if (_entryNotificationQueue.empty()) return;
    _entryNotificationQueue.clear();
    OpenMenu(HomeMenuType::News);
}
