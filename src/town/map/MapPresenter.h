#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "app/screen/Presenter.h"
#include "app/stack/StackedDialog.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "playerdata/DroppedItemEvent.h"
#include "playerdata/town/MapEditData.h"
#include "town/map/MapAreaSetting.h"
#include "town/map/MapModel.h"
#include "town/map/MapView.h"

// The town map's one entry point for the scenes: the home screen with its edit mode, a friend's town and
// the tutorial, which use it without editing. It joins the map model to the map view and passes the map
// objects' operations on to the view.
class MapPresenter : public Presenter<MapModel, MapView>, public StackedGroup {
public:
    static constexpr const char* ShowUITrigger = "ShowUI";
    static constexpr const char* HideUITrigger = "HideUI";

    explicit MapPresenter(engine::Ref<MapAreaSetting> mapArea) : _mapArea(std::move(mapArea)) {}

    // After the presenter has started.
    void Load(const MapEditData& layout);
    // Enters edit mode with the decos the player owns.
    void Show(const MapModel::DecoCounts& owned);
    // Leaves edit mode once the edit UI has played its hide.
    void Hide();
    void OnBack();

    engine::Observable<engine::Unit> OnExitMap() const { return _onExitMap.AsObservable(); }
    engine::Observable<MapEditData> OnSaveMap() const { return _onSaveMap.AsObservable(); }
    // A location tapped while not editing.
    engine::Observable<std::int32_t> OnTouchLocation() const { return _onTouchLocation.AsObservable(); }
    engine::Observable<engine::Unit> OnTouchScreen() const { return View()->OnTouchScreen(); }
    engine::Observable<engine::Unit> OnTouchTrunk() const { return View()->OnTouchTrunk(); }
    engine::Observable<std::int32_t> OnOpenLocationWithMark() const {
        return View()->OnOpenLocationWithMark();
    }
    engine::Observable<std::int32_t> OnTouchProduction() const { return View()->OnTouchProduction(); }

    void AddLocation(const std::vector<std::int32_t>& locationIds);
    void AddTrunk() { View()->AddTrunk(); }
    void OpenTrunk(const DroppedItemEvent& event) { View()->OpenTrunk(event); }
    void AddDroppedItem(const DroppedItemEvent& event) { View()->AddDroppedItem(event); }
    void UpdateNewMark(std::int32_t locationId, bool isNew) { View()->UpdateNewMark(locationId, isNew); }
    void UpdateSpotMark(std::int32_t locationId, bool open) { View()->UpdateSpotMark(locationId, open); }
    void ShowLocationGuide(std::int32_t locationId) { View()->ShowLocationGuide(locationId); }
    void HideLocationGuide() { View()->HideLocationGuide(); }
    void FocusSpot(std::int32_t spotId) { View()->FocusSpot(spotId); }
    void Centering(engine::Vector3 world, float duration, std::function<void()> onComplete, bool addBlocker) {
        View()->Centering(world, duration, std::move(onComplete), addBlocker);
    }

    // The map's back key is the model's (OnBack); as a group on a stack it does nothing.
    void OnBackKey() override {}

protected:
    void SubscribeEvent() override;

private:
    engine::Task<void> Leave(engine::CancellationToken token);

    engine::Ref<MapAreaSetting> _mapArea;
    engine::Subject<engine::Unit> _onExitMap;
    engine::Subject<MapEditData> _onSaveMap;
    engine::Subject<std::int32_t> _onTouchLocation;
};
