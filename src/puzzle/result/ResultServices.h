#pragma once

#include <functional>
#include <memory>

#include "engine/rx/Observable.h"

// What the result screen reaches outside this folder: the rewarded video that opens a treasure box (the
// ads live with the title's services, which register their player at start-up) and the analytics event of
// the box.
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

class ResultServices {
public:
    using MovieFactory = std::function<std::unique_ptr<IRewardMovie>()>;

    // The player of the treasure placement. Without one registered, every play ends unrewarded at once:
    // a box is then never opened.
    static void SetTreasureMovies(MovieFactory factory);
    static std::unique_ptr<IRewardMovie> CreateTreasureMovie();
    // "treasure" with the flag "open", sent to the analytics service.
    static void TreasureEvent(bool open);
    static void Reset();
};

}  // namespace puzzle
