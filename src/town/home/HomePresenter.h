#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/screen/ScenePresenter.h"
#include "engine/core/Ref.h"
#include "engine/rx/Subject.h"
#include "engine/task/Task.h"
#include "masterdata/SpotMaster.h"
#include "store/ItemData.h"
#include "town/home/HomeModel.h"
#include "town/home/HomeView.h"
#include "town/home/ITutorialHomeModel.h"
#include "town/map/MapPresenter.h"

namespace engine {
class SceneManager;
}

// The home scene's presenter: it holds the scene change's overlay from its wake to the end of the home
// load (every exit of the load lets it go), binds the view, the town map and the production layer to the
// home model, runs the load (local fixes, the server's item set, the queued rubies, "/home", the level
// report, the backup, then the town), and gives the model the back key, the resume and a timer every 30
// frames. With every window gone outside a scene change it sends the player to the title when an update
// is required. During the tutorial the tutorial's home model stands in for the home model: the town shows
// the guided locations only, taps and clicks go to the tutorial, and the load runs its current step.
class HomePresenter final : public ScenePresenter<HomeModel, HomeView> {
public:
    static constexpr const char* RootName = "Home";
    static constexpr int TimerFrames = 30;
    // From the tutorial load's start to its step.
    static constexpr double TutorialStepDelaySeconds = 0.1;

    // Registers the scene "Home" in place of any other of its name.
    static void RegisterScene(engine::SceneManager& scenes);

    void SetMapPresenter(engine::Ref<MapPresenter> map) { _mapPresenter = std::move(map); }
    MapPresenter* Map() const { return _mapPresenter.Get(); }

    // The tutorial's home model when it stands in for the home model.
    ITutorialHomeModel* TutorialModel() const {
        return ModelReplaced() ? dynamic_cast<ITutorialHomeModel*>(_baseModel.get()) : nullptr;
    }

    // A quest has just granted the production deco: the camera centres on it, then it shows.
    void ShowGetProductionDeco(std::int32_t productionDecoId);

protected:
    void OnAwake() override;
    void SubscribeEvent() override;
    void OnStart() override;
    void Update() override;
    void OnDestroy() override;
    bool LoadDeco() const override { return true; }

private:
    void SubscribeTutorial(ITutorialHomeModel& tutorial);
    // The tutorial's guided locations, each with its spot mark.
    void BuildTutorialTown();
    engine::Task<void> LoadTutorial();
    // The home of a player still in the tutorial when the tutorial's model is missing.
    void LoadWithoutTutorial();
    engine::Task<void> LoadHome();
    // The steps up to the town; false where the load stops.
    engine::Task<bool> SyncAndReport(std::vector<ItemData>& droppedItems, std::int32_t& droppedRubies);
    void BuildTown();
    void FinishLoad(std::vector<ItemData> droppedItems, std::int32_t droppedRubies);
    static std::vector<ItemData> ApplyDroppedItem();
    static std::shared_ptr<const SpotMaster> SpotRow(std::int32_t spotId);
    // A location's new mark from its spots still on the new list.
    void UpdateMapNewMark(std::int32_t spotId);
    void UpdateMapSpotMark(std::int32_t spotId);

    engine::Ref<MapPresenter> _mapPresenter;
    // The app's pause (true) and resume (false), for the model.
    engine::Subject<bool> _onApplicationPause;
    std::uint64_t _pauseListener = 0;
    int _frames = 0;
};
