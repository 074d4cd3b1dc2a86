#pragma once

namespace engine {
class SceneManager;
}

// Bare game scenes for the subsystems whose scenes have not come yet: each is a scene camera and a scene
// presenter that keeps its scene's part of the loading handshake (the home and puzzle scenes hold the
// loading flag from their wake to the end of their start, the title never holds it) and its scene's icon,
// deco and tap switches. A scene already registered under the same name is kept.
class SceneStandIns {
public:
    static void Register(engine::SceneManager& scenes);
};
