#pragma once

#include <memory>

#include "engine/rx/Observable.h"

// What the result screen reaches outside this folder: the rewarded video that opens a treasure box (the
// ads live with the title's services, which fill its slot at start-up) and the analytics event of the box.
namespace puzzle {

// One rewarded-video play. OnCompleted emits once, on the main thread, true only when the reward was
// earned, then completes.
class IRewardMovie {
public:
    virtual ~IRewardMovie() = default;
    // Starts fetching a video, well before it is asked for.
    virtual void Load() = 0;
    virtual void PlayMovie() = 0;
    virtual engine::Observable<bool> OnCompleted() const = 0;
    // Gives back what the player still holds (its input blocker).
    virtual void Dispose() = 0;
};

// The rewarded videos of the treasure placement.
class ITreasureMovies {
public:
    virtual ~ITreasureMovies() = default;
    virtual std::unique_ptr<IRewardMovie> CreateTreasureMovie() = 0;
};

class ResultServices {
public:
    // A player of the treasure placement, from PuzzleServices::TreasureMovies. Without one, every play
    // ends unrewarded at once: a box is then never opened.
    static std::unique_ptr<IRewardMovie> CreateTreasureMovie();
    // "treasure" with the flag "open", sent to the analytics service.
    static void TreasureEvent(bool open);
};

}  // namespace puzzle
