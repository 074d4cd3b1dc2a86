#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/ServiceSlot.h"
#include "engine/rx/Observable.h"
#include "progression/challenge/ITutorialChallengeModel.h"
#include "progression/quest/ITutorialQuestModel.h"
#include "store/ItemData.h"

// What the progression's screens reach above their folder, each through a slot that the higher folder
// fills in its registration.

// The spot rules of the puzzle.
class ISpotDrops {
public:
    virtual ~ISpotDrops() = default;
    // The item that a spot's rise from one level to another starts to drop, count 1; none when its drops
    // stay the same or either level has no stage.
    virtual std::optional<ItemData> GetNewDropItem(std::int32_t spotId, std::int32_t beforeLevel,
                                                   std::int32_t afterLevel) = 0;
    // The loaded player's spot whose reached stages first drop the item; 0 when none.
    virtual std::int32_t GetDropSpotIdByItemId(std::int32_t itemId) = 0;
    // The location that releasing the spot opens for the loaded player (none of its spots owned yet);
    // 0 otherwise.
    virtual std::int32_t GetReleasedLocationBySpotId(std::int32_t spotId) = 0;
};

// The change to the puzzle scene for one stage.
class IPuzzleStages {
public:
    virtual ~IPuzzleStages() = default;
    // A random level of the stage in that mode (PuzzleModeType) with that tutorial rule (0: none).
    virtual void TransitionToPuzzle(std::int32_t stageId, std::int32_t modeType, std::int32_t puzzleRule) = 0;
};

// One rewarded-video play. OnCompleted emits once, on the main thread, true only when the reward was
// earned, then completes.
class IDailySpotMovie {
public:
    virtual ~IDailySpotMovie() = default;
    virtual void Load() = 0;
    virtual void PlayMovie() = 0;
    virtual engine::Observable<bool> OnCompleted() const = 0;
    // Gives back what the player still holds (its input blocker).
    virtual void Dispose() = 0;
};

// The services of the title: the daily spot's video placement and the analytics of a ruby spent.
class IDailySpotServices {
public:
    virtual ~IDailySpotServices() = default;
    virtual std::unique_ptr<IDailySpotMovie> CreateDailySpotMovie() = 0;
    // The ruby-usage event of the daily event (its usage kind), with the rubies spent.
    virtual void DailyEventRubyUsage(std::int32_t amount) = 0;
};

namespace Nimbel::UI {
class UIStack;
}

// A window that the home menu opens over itself without holding its type: one of a folder above this one,
// or the collection book, which joins this folder later.
class IMenuWindow {
public:
    virtual ~IMenuWindow() = default;
    // Pushes the window and shows it; onClosed (when given) runs once it has left the stack.
    virtual void Open(Nimbel::UI::UIStack& stack, std::function<void()> onClosed) = 0;
};

class ProgressionServices {
public:
    // The puzzle's; empty, a spot's level-up shows no new drop, a seek finds no spot and a released
    // spot opens no location.
    static engine::ServiceSlot<ISpotDrops> SpotDrops;
    // The puzzle's.
    static engine::ServiceSlot<IPuzzleStages> PuzzleStages;
    // The title's.
    static engine::ServiceSlot<IDailySpotServices> DailySpot;

    // The home menu's entries that open those windows: the profile (social), the collection book (this
    // folder's, still to come) and the account migration (title).
    static engine::ServiceSlot<IMenuWindow> ProfileWindow;
    static engine::ServiceSlot<IMenuWindow> CollectionWindow;
    static engine::ServiceSlot<IMenuWindow> MigrationDialog;

    // The tutorial's models of the quest and challenge windows.
    static engine::ServiceSlot<ITutorialQuestModels> TutorialQuests;
    static engine::ServiceSlot<ITutorialChallengeModels> TutorialChallenges;

    static engine::ServiceSlots& Slots();
};
