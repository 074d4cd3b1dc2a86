/*
 * Registers builders that let a change to the title or puzzle run its full course with little more
 * than a camera, a view and a presenter in the scene. The builder runs when the scene loads, and
 * the presenter then takes and releases the loading hold as its switches say.
 */
#include "playerdata/app/SceneStandIns.h"

#include <string>

#include "app/screen/BaseModel.h"
#include "app/screen/BaseView.h"
#include "app/screen/ScenePresenter.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/world/Camera.h"
#include "playerdata/app/SceneTransitionManager.h"

namespace {

class StandInModel : public BaseModel {
public:
    void Init() override {}
};

class StandInView : public BaseView {};

struct StandInSwitches {
    // Holds the scene change's overlay from its wake.
    bool holdsLoading;
    // Releases it at the end of its start.
    bool releasesLoading;
    bool loadExtraIcon;
    bool enableTapEffect;
};

class StandInScenePresenter final : public ScenePresenter<StandInModel, StandInView> {
public:
    explicit StandInScenePresenter(StandInSwitches switches) : _switches(switches) {}

protected:
    void OnAwake() override {
        // The hold is taken at wake because the scene change, once the load is done, waits until
        // no hold is left; a later hold could miss that wait.
        if (_switches.holdsLoading) HoldLoading();
    }
    void SubscribeEvent() override {}
    // The scene's own load is empty: it ends as soon as it starts.
    void OnStart() override {
        if (_switches.releasesLoading) ReleaseLoading();
    }
    bool LoadExtraIcon() const override { return _switches.loadExtraIcon; }
    bool EnableTapEffect() const override { return _switches.enableTapEffect; }

private:
    StandInSwitches _switches;
};

void RegisterStandIn(engine::SceneManager& scenes, SceneType type, StandInSwitches switches) {
    // The scene change loads by this same name, so both sides take it from GetSceneName.
    const std::string name = SceneTransitionManager::GetSceneName(type);
    if (scenes.Contains(name)) return;
    // Name and switches are captured by value, since the builder runs long after this function has
    // returned.
    scenes.Register(name, [name, switches](engine::Scene&) {
        engine::Engine& engine = engine::Engine::Instance();
        engine.CreateObject("Main Camera").AddComponent<engine::Camera>().MakeMain();
        engine::GameObject& scene = engine.CreateObject(name);
        scene.AddComponent<StandInView>();
        scene.AddComponent<StandInScenePresenter>(switches);
    });
}

}  // namespace

void SceneStandIns::Register(engine::SceneManager& scenes) {
    RegisterStandIn(scenes, SceneType::Title,
                    {.holdsLoading = false,
                     .releasesLoading = false,
                     .loadExtraIcon = false,
                     .enableTapEffect = true});
    // The two loading switches belong together: a hold without its release would leave the overlay
    // up.
    RegisterStandIn(scenes, SceneType::Puzzle,
                    {.holdsLoading = true,
                     .releasesLoading = true,
                     .loadExtraIcon = true,
                     .enableTapEffect = false});
}
