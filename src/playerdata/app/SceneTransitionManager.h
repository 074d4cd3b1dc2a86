#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/task/Task.h"
#include "playerdata/app/IAssetDownloadScreen.h"
#include "playerdata/app/SceneType.h"
#include "playerdata/puzzle/PuzzleModeType.h"
#include "playerdata/social/FriendManager.h"

// Changes between the game scenes behind the full-screen "Loading" overlay: it clears the global stack,
// fades the overlay in, loads the new scene in place of the old, waits until the new scene has loaded and
// released the loading flag, fades the overlay out and removes it, then clears the transition parameters
// it carried; a change started meanwhile keeps them for its own scene.
// The changes to the home and puzzle scenes first download missing bundles when asked to. The back key is
// held while a change runs. Main thread only.
class SceneTransitionManager {
public:
    static constexpr float FadeInSeconds = 0.6f;
    // Counted from the start of the scene load.
    static constexpr float LoadWaitSeconds = 0.5f;
    static constexpr float FadeOutSeconds = 0.4f;

    static SceneTransitionManager& Instance();

    // From the start of a change's fade-in until its overlay is removed.
    bool IsTransitioning() const { return _runningChanges > 0; }

    static std::string GetSceneName(SceneType type);

    // Starts a change and returns at once; a failure inside it is logged and leaves no overlay behind.
    void TransitionToScene(SceneType type);
    void TransitionToTitle() { TransitionToScene(SceneType::Title); }
    // With the check and bundles missing, the download window comes first; `onDownloadClosed` (may be
    // empty) is called when that window goes without a download and no scene change follows (the back
    // key), so that the caller takes the screen back.
    void TransitionToHome(bool checkAssetBundle, std::function<void()> onDownloadClosed = {});
    // A random level of the stage, with the stage row's target count and limit time.
    void TransitionToPuzzle(int32_t stageId, PuzzleModeType modeType, int32_t puzzleRule);
    void TransitionToPuzzle(int32_t stageId, int32_t levelId, int32_t targetCount, int32_t limitTime,
                            PuzzleModeType modeType, int32_t puzzleRule);
    void TransitionToFriend(std::shared_ptr<FriendData> data);

    // Back to a fresh start; for tests.
    void Reset();

private:
    engine::Task<void> ChangeScene(SceneType type);

    int32_t _runningChanges = 0;
    // Counts every change started; the last one started clears what is carried at its end.
    uint64_t _changesStarted = 0;
};
