#pragma once

namespace engine {
class SceneManager;
}

// Bare game scenes for the subsystems whose scenes have not come yet: each is a scene camera and a scene
// presenter that keeps its scene's part of the loading handshake (the puzzle scene holds the loading flag
// from its wake to the end of its start, the title never holds it) and its scene's icon and tap switches.
// A scene already registered under the same name is kept.
class SceneStandIns {
public:
    static void Register(engine::SceneManager& scenes);
};
