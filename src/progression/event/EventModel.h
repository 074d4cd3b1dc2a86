#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/screen/BaseModel.h"
#include "app/time/OpenDayType.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/Task.h"
#include "progression/ProgressionServices.h"
#include "progression/event/EventTabType.h"

// The event window's state: today's daily event spot, found by the weekday of the server-aware clock,
// and the play of it that the day's record opens (the day's free play, the video play, a paid play
// restored from the server or bought for rubies). Its flows end when the model goes.
class EventModel : public BaseModel {
public:
    // The rubies a paid play costs, whatever the setting row says.
    static constexpr std::int32_t DailySpotCost = 20;

    struct EventTabData {
        EventTabType TabType = EventTabType::None;
        // Seconds until the end of today.
        std::int64_t DailySpotRemainingTime = 0;
        // The tab banner's sprite name.
        std::string ResourceId;
        OpenDayType DailySpotOpenDay = OpenDayType::None;
    };

    struct DailySpotData {
        bool IsAvailable = false;
        bool EnableAds = false;
        bool IsPlayLimit = false;
        std::int32_t SpotId = 0;
        // The spot's stage of level 1.
        std::int32_t StageId = 0;
        std::int32_t Cost = 0;
        // The card picture's sprite name.
        std::string ResourceId;
    };

    ~EventModel() override;

    // Finds today's spot for the tab, then opens the DailySpot tab.
    void Init() override;
    // Makes the tab current (the DailySpot tab asks for the day's status); the current one again does
    // nothing.
    void SetTab(EventTabType tab);
    // Starts the status request and returns at once.
    void RequestDailySpotStatus();
    // The play button: starts an open play, else asks to pay for one (or tells of the ruby shortage).
    void PlayDailySpot();
    // The video button: plays the day's video, whose earned reward opens a play and starts it.
    void PlayByAds();
    // Starts the paid opening and returns at once.
    void RequestOpenDailySpot();
    // Owns the spot when the player does not yet, then changes to its stage.
    void StartDailySpotStage();

    EventTabType CurrentTab() const { return _currentTab; }
    const EventTabData& TabData() const { return _tabData; }
    const DailySpotData& SpotData() const { return _dailySpotData; }

    // Once, when the model has started; then completes.
    engine::Observable<engine::Unit> OnInit() const { return _onInit.AsObservable(); }
    engine::Observable<EventTabData> OnUpdateTab() const { return _onUpdateTab.AsObservable(); }
    engine::Observable<EventTabType> OnChangeTab() const { return _onChangeTab.AsObservable(); }
    engine::Observable<DailySpotData> OnShowDailySpot() const { return _onShowDailySpot.AsObservable(); }

private:
    engine::Task<void> DailySpotStatusRoutine();
    engine::Task<void> OpenDailySpotRoutine();
    // Fills the tab's day facts from today's spot; false when no spot names today.
    bool FindTodaysSpot();
    // The spot of the card is still today's event spot; otherwise the card is refreshed.
    bool IsStillToday();

    EventTabType _currentTab = EventTabType::None;
    EventTabData _tabData;
    DailySpotData _dailySpotData;
    std::unique_ptr<IDailySpotMovie> _movie;
    engine::Subject<engine::Unit> _onInit;
    engine::Subject<EventTabData> _onUpdateTab;
    engine::Subject<EventTabType> _onChangeTab;
    engine::Subject<DailySpotData> _onShowDailySpot;
};
