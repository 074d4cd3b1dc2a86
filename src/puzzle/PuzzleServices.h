#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/stack/UIDialogResult.h"
#include "engine/core/ServiceSlot.h"
#include "engine/task/Task.h"
#include "masterdata/ShopMaster.h"
#include "store/ItemData.h"

class AssetBundleInfo;
class PuzzleResult;
class StagePrefab;

// What a game of the puzzle reaches that is built outside this folder's rules: the puzzle's windows
// (the screens' own templates), the booster shop and the stage-play analytics event (sent by the
// services above this folder), each through a slot of PuzzleServices below.
namespace puzzle {

class ITutorialPuzzleFactory;

// The windows a game opens on the global dialog stack. Each answers once, through its callback.
class IPuzzleDialogs {
public:
    virtual ~IPuzzleDialogs() = default;
    // The first game in the Silhouette or Shadow mode: the mode's introduction, whatever its answer.
    virtual void OpenModeIntroduction(const std::string& titleKey, const std::vector<std::string>& pageKeys,
                                      std::function<void(UIDialogResult)> onClosed) = 0;
    // The pause window: restart true when the player plays on (the window is gone), false when they
    // chose to give up (the window stays).
    virtual void OpenPauseWindow(std::function<void(bool restart)> onResume) = 0;
    // continuousClearId: the running continuous-clear challenge that giving up would end, 0 for none.
    virtual void OpenGiveUpDialog(const std::vector<ItemData>& droppedItems, std::int32_t continuousClearId,
                                  std::function<void(UIDialogResult)> onAnswer) = 0;
    virtual void OpenTimeUpDialog(const std::vector<ItemData>& droppedItems, std::int32_t extendTimeCount,
                                  std::int32_t continuousClearId,
                                  std::function<void(UIDialogResult)> onAnswer) = 0;
    // The result screen over the puzzle; it keeps the result while it is shown.
    virtual void OpenResult(std::shared_ptr<PuzzleResult> result) = 0;
};

// The shop, opened over the puzzle on a tab, with the tabs the puzzle may not sell from disabled.
class IPuzzleShop {
public:
    virtual ~IPuzzleShop() = default;
    // onPostHide (may be null) runs after the shop has closed; not at all when the shop does not open.
    virtual void OpenShopFromPuzzle(ShopType firstViewType, std::function<void()> onPostHide) = 0;
};

// The analytics event at the end of every game.
class IStagePlayEvents {
public:
    virtual ~IStagePlayEvents() = default;
    virtual void StagePlayEvent(std::int32_t spotId, std::int32_t stageId, std::int32_t levelId,
                                bool isCleared, std::int32_t timeUsed, std::int32_t hintUsed,
                                std::int32_t lanternUsed, std::int32_t remainedSec) = 0;
};

// The bundle cache that holds the downloaded stage bundles in memory.
class IPuzzleBundles {
public:
    virtual ~IPuzzleBundles() = default;
    // Loads the bundle from the device's bundle cache when it is not in memory yet, and takes one more
    // hold on it. The result gives the hold back; calling it a second time does nothing. Null when the
    // bundle could not be had.
    virtual std::function<void()> Retain(const AssetBundleInfo& bundle) = 0;
    // The object template of that name in a loaded bundle; null when the bundle has none.
    virtual std::shared_ptr<const StagePrefab> LoadTemplate(const std::string& bundleName,
                                                            const std::string& templateName) = 0;
};

// Leaving the puzzle scene.
class IPuzzleScenes {
public:
    virtual ~IPuzzleScenes() = default;
    virtual void TransitionToHome() = 0;
};

class ITreasureMovies;

// The tutorial's one-button word over the result screen, answered Ok by its button and Cancel by the
// back key.
class ITutorialPresent {
public:
    virtual ~ITutorialPresent() = default;
    // body and ok are display texts, already looked up.
    virtual engine::Task<UIDialogResult> ShowAsync(std::string body, std::string ok) = 0;
};

// What a game of the puzzle reaches outside this folder's rules: this folder's service slots. The title's
// services fill the stage-play analytics and the treasure box's video (result/ResultServices.h), the
// folder's own registration its windows, bundles, scene change and the shop window (tests fill these with
// fakes); the tutorial fills its own.
class PuzzleServices {
public:
    // Empty: a game never pauses, a time-up gives the game up and a win shows nothing.
    static engine::ServiceSlot<IPuzzleDialogs> Dialogs;
    static engine::ServiceSlot<IPuzzleShop> Shop;
    static engine::ServiceSlot<IStagePlayEvents> StagePlay;
    // Empty: a game plays the stages the app ships.
    static engine::ServiceSlot<IPuzzleBundles> Bundles;
    static engine::ServiceSlot<IPuzzleScenes> Scenes;
    // Empty: a tutorial change fails its set-up.
    static engine::ServiceSlot<ITutorialPuzzleFactory> TutorialPuzzles;
    static engine::ServiceSlot<ITreasureMovies> TreasureMovies;
    // Empty: the result screen's present tutorial shows no words.
    static engine::ServiceSlot<ITutorialPresent> TutorialPresent;

    static engine::ServiceSlots& Slots();
};

}  // namespace puzzle
