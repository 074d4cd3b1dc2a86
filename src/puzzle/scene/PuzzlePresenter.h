#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/screen/ScenePresenter.h"
#include "engine/audio/AudioClip.h"
#include "engine/task/Task.h"
#include "puzzle/PuzzleModel.h"
#include "puzzle/scene/PuzzleView.h"

namespace engine {
class SceneManager;
class TemplateRegistry;
}  // namespace engine

namespace puzzle {
class IPuzzleGame;
class ITutorialPuzzle;
}  // namespace puzzle

// The presenter of the puzzle scene: it takes the stage the scene change chose, picks the normal game or
// the tutorial's, wires the view, the HUD and the game's events to it, plays the opening and starts the
// game, routes the pause button, the back key and app pauses, plays the spot's music and gives the
// level's bundles back when the scene goes. A stage that cannot be set up ends in the error message and
// the way back to the town.
class PuzzlePresenter final : public ScenePresenter<PuzzleModel, PuzzleView> {
public:
    static constexpr const char* SceneName = "Puzzle";
    // The scene's object that carries the view and this presenter.
    static constexpr const char* RootName = "Puzzle";
    static constexpr const char* SubjectAnimator = "Puzzle/Subject";
    static constexpr const char* SetUpErrorTitleKey = "ui_asset_error_title";
    static constexpr const char* SetUpErrorBodyKey = "ui_puzzle_setup_error";

    // Registers the scene as it is laid out (the stage camera and container, the touch surface that pans
    // and zooms the camera, the HUD, the object with the view and this presenter) in place of any
    // stand-in, and the templates that its effects and its drop strip copy.
    static void RegisterScene(engine::SceneManager& scenes, engine::TemplateRegistry& templates);
    // The music of the spots' bgm_id values, in order.
    static std::string BgmName(int index);

    PuzzlePresenter() = default;
    // The music of each bgm_id of the spots; at least one clip.
    explicit PuzzlePresenter(std::vector<std::shared_ptr<const engine::AudioClip>> puzzleBgm)
        : _puzzleBgm(std::move(puzzleBgm)) {}

    // The game that plays: the tutorial's when one stands in for the normal one, else Model().
    puzzle::IPuzzleGame* Game() const;
    // The tutorial's game when one stands in for the normal one; null otherwise.
    puzzle::ITutorialPuzzle* TutorialModel() const;
    // True when the stage could not be set up and the scene is on its way back to the town.
    bool SetUpFailed() const { return _setUpFailed; }

protected:
    void OnAwake() override;
    void SubscribeEvent() override;
    void OnStart() override;
    void OnPlayBGM() override;
    bool EnableTapEffect() const override { return false; }
    void Update() override;
    void OnDestroy() override;

private:
    // The opening, then play; the tutorial's stage first gets its rule.
    engine::Task<void> PreparePuzzle();
    void OnBackKey();
    void OnApplicationPause(bool paused);
    // Lets the scene change fade out, tells the player and goes back to the town once they close it.
    void FailSetUp();

    std::vector<std::shared_ptr<const engine::AudioClip>> _puzzleBgm;
    std::uint64_t _pauseListener = 0;
    bool _updating = false;
    bool _viewSetUp = false;
    bool _setUpFailed = false;
    // The model Game() last cast, held so that its address cannot come back as another model's, and the
    // game it is: the frame asks for the game every update.
    mutable std::shared_ptr<BaseModel> _castModel;
    mutable puzzle::IPuzzleGame* _castGame = nullptr;
};
