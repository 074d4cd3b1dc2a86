#pragma once

#include <cstdint>
#include <memory>

#include "playerdata/puzzle/PuzzleModeType.h"
#include "playerdata/social/FriendManager.h"

// What the next scene reads when it wakes: the stage to play, the friend to visit and whether the change
// happens during the tutorial (the scene being entered holds the loading overlay up with a
// SceneLoadingHold). The stage and the friend live through exactly one change: the caller fills them, the
// change takes them (Take) when it starts, the new scene copies them when it wakes, and the end of the change
// clears what it took, unless a later change has started meanwhile, which then carries what still stands.
// Main thread only.
class TransitionParameter {
public:
    // A stage of the puzzle scene; Id 0 means none was passed.
    struct Stage {
        int32_t Id = 0;
        // One entry of the stage row's file ids.
        int32_t LevelId = 0;
        int32_t BackGroundId = 0;
        int32_t PuzzleTargetCount = 0;
        int32_t PuzzleLimitTime = 0;
        PuzzleModeType ModeType{};
        // The tutorial's rule set; 0 outside the tutorial.
        int32_t TutorialPuzzleRule = 0;
        // The mode's first-play explanation is still due.
        bool PuzzleModeTutorial = false;

        bool operator==(const Stage&) const = default;
    };

    // The friend whose town the friend scene shows.
    class Friend {
    public:
        explicit Friend(std::shared_ptr<::FriendData> data) : FriendData(std::move(data)) {}
        std::shared_ptr<::FriendData> FriendData;
    };

    static TransitionParameter& Instance();

    Stage StageData;
    std::shared_ptr<Friend> FriendData;
    bool IsTutorialTransition = false;

    // What one change carries: the values standing when it started.
    struct Carried {
        Stage StageData;
        std::shared_ptr<Friend> FriendData;
        bool IsTutorialTransition = false;
    };

    // Forgets the stage, the friend and the tutorial mark; the loading holds are the loading scene's own.
    void Clear();
    Carried Take() const { return Carried{StageData, FriendData, IsTutorialTransition}; }
    // Forgets each carried value that still stands; a value set since (for a change still to come) stays.
    void Clear(const Carried& carried);
    // Everything back to a fresh start, the loading holds too; for tests.
    void Reset();
};
