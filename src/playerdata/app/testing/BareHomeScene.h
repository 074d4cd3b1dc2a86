#pragma once

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/world/Camera.h"

namespace playerdata_testing {

// A scene "Home" of a camera alone, for the tests whose folders stop below the town, which brings the
// real one: their scene changes to the home have a scene to load. A home already registered is kept.
inline void RegisterBareHome(engine::SceneManager& scenes) {
    if (scenes.Contains("Home")) return;
    scenes.Register("Home", [](engine::Scene&) {
        engine::Engine::Instance().CreateObject("Main Camera").AddComponent<engine::Camera>().MakeMain();
    });
}

}  // namespace playerdata_testing
