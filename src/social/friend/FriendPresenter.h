#pragma once

#include <utility>

#include "app/screen/ScenePresenter.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/task/Task.h"
#include "social/friend/FriendModel.h"
#include "social/friend/FriendView.h"
#include "town/map/MapPresenter.h"

// Drives the scene "Friend": a friend's town drawn from the one layout every friend's town shows, with the
// trunk when the friend has one, and the friend's header. The scene change's overlay stays up until the
// town is built, one frame after the start.
class FriendPresenter final : public ScenePresenter<FriendModel, FriendView> {
public:
    static constexpr const char* SceneName = "Friend";
    static constexpr const char* RootName = "Friend";

    explicit FriendPresenter(engine::Ref<MapPresenter> mapPresenter)
        : _mapPresenter(std::move(mapPresenter)) {}

    MapPresenter* Map() const { return _mapPresenter.Get(); }

    // The scene's builder: the town map without edit mode, productions or residents, and the friend's UI.
    static void RegisterScene(engine::SceneManager& scenes);

protected:
    void OnAwake() override;
    void SubscribeEvent() override;
    void OnStart() override;

private:
    engine::Task<void> Load();

    engine::Ref<MapPresenter> _mapPresenter;
};
