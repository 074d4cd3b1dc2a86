#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "app/screen/BaseModel.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/Task.h"
#include "playerdata/DroppedItemEvent.h"
#include "playerdata/town/MapEditData.h"
#include "town/home/HomeTypes.h"

// The home scene's model: the home screen's state, what its buttons and the town's taps ask for (the
// windows of other folders, a location's window with its one-time story, a production's collect, the
// trunk, the edited layout's save), the production timers, the news queued for the end of the load, the
// quit question and the refresh on resume. It publishes what the scene shows; the home presenter binds
// the view, the town map and the production layer to it.
class HomeModel : public BaseModel {
public:
    enum class HomeState : std::int32_t { Normal = 0, HideUI = 1, FriendMenu = 2, EditMap = 3 };

    class ProductionData {
    public:
        std::int32_t ProductionId = 0;
        // Seconds until ready; zero or negative when ready.
        std::int32_t RemainingTime = 0;
    };

    static constexpr const char* LocationLockKey = "ui_map_location_lock";
    static constexpr const char* QuitConfirmKey = "ui_quit_confirm";
    static constexpr const char* EventTitleKey = "ui_home_event";
    static constexpr const char* NewsTitleKey = "ui_title_news";

    void Init() override;

    HomeState State() const { return _state; }

    void OpenMenu(HomeMenuType type);
    void OpenLocation(std::int32_t locationId);
    void OpenLocationWithMark(std::int32_t spotId);
    void ClickBanner(const HomeEventBannerData& data);
    void SaveEditMap(const MapEditData& data);
    void EndEditMap();
    void TouchScreen();
    void SetVisibleUI(bool visible) { _onChangeUI.OnNext(visible); }
    void PinchMap();
    void OpenTrunk();
    void CollectProduction(std::int32_t productionId);
    void FocusSpot(std::int32_t spotId) { _onFocusSpot.OnNext(spotId); }
    void ShowProductionDeco(std::int32_t productionDecoId) { _onGetProductionDeco.OnNext(productionDecoId); }
    void OnBackKey();
    void ApplicationPause(bool pauseStatus);
    // The production timers; once per 30 frames.
    void Update();
    void AddEntryNotification(HomeNotificationType type) { _entryNotificationQueue.push_back({type}); }
    void StartProcessEntryNotification() { ProcessEntryNotification(); }
    void ProcessEntryNotification();

    // The flows the buttons start without awaiting them, here to be awaited.
    engine::Task<void> RequestCollectProduction(std::int32_t productionId);
    engine::Task<void> RequestOpenTrunk();
    // After a long pause the session may have lapsed: the login again, with the day's analytics status.
    engine::Task<void> SendLoginApiOnResume();

    engine::Observable<engine::Unit> OnInit() const { return _onInit.AsObservable(); }
    engine::Observable<std::int32_t> OnAddCharacter() const { return _onAddCharacter.AsObservable(); }
    engine::Observable<bool> OnChangeUi() const { return _onChangeUI.AsObservable(); }
    engine::Observable<engine::Unit> OnBeginEditMap() const { return _onBeginEditMap.AsObservable(); }
    engine::Observable<DroppedItemEvent> OnOpenTrunk() const { return _onOpenTrunk.AsObservable(); }
    engine::Observable<DroppedItemEvent> OnAddDroppedItem() const { return _onAddDroppedItem.AsObservable(); }
    engine::Observable<std::int32_t> OnFocusSpot() const { return _onFocusSpot.AsObservable(); }
    engine::Observable<std::int32_t> OnGetProductionDeco() const { return _onGetProductionDeco.AsObservable(); }
    engine::Observable<std::vector<HomeEventBannerData>> OnUpdateEventData() const {
        return _onUpdateEventData.AsObservable();
    }
    engine::Observable<engine::Unit> OnBackEdit() const { return _onBackEdit.AsObservable(); }
    // Receivers read the data at once and keep no reference: the timers reuse one instance.
    engine::Observable<ProductionData> OnUpdateProductionData() const {
        return _onUpdateProductionData.AsObservable();
    }

private:
    void OpenLocationWindow(std::int32_t locationId, std::int32_t markSpotId);
    void ShowLocationLock(bool small);
    engine::Task<void> ShowScenarioThenLocation(std::int32_t locationId, std::string assetName, std::string text);

    HomeState _state = HomeState::Normal;
    engine::Subject<engine::Unit> _onInit;
    engine::Subject<std::int32_t> _onAddCharacter;
    engine::Subject<bool> _onChangeUI;
    engine::Subject<engine::Unit> _onBeginEditMap;
    engine::Subject<DroppedItemEvent> _onOpenTrunk;
    engine::Subject<DroppedItemEvent> _onAddDroppedItem;
    engine::Subject<std::int32_t> _onFocusSpot;
    engine::Subject<std::int32_t> _onGetProductionDeco;
    engine::Subject<std::vector<HomeEventBannerData>> _onUpdateEventData;
    engine::Subject<engine::Unit> _onBackEdit;
    engine::Subject<ProductionData> _onUpdateProductionData;
    ProductionData _productionCache;
    std::deque<HomeNotificationData> _entryNotificationQueue;
};
