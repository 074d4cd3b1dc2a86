#pragma once

#include <string>

namespace engine {
class SceneManager;
}

// The puzzle scene as it is laid out: the stage camera and container, the touch surface that pans and
// zooms the camera, the HUD, and the object that carries the view and its presenter.
class PuzzleScene {
public:
    static constexpr const char* SceneName = "Puzzle";
    static constexpr const char* RootName = "Puzzle";
    static constexpr const char* SubjectAnimator = "Puzzle/Subject";

    // Registers the scene under its name, in place of any stand-in.
    static void Register(engine::SceneManager& scenes);
    // The music of the spots' bgm_id values, in order.
    static std::string BgmName(int index);
};
