/*
 * Gives the result screen a rewarded video from the service slot, or a substitute that reports no
 * reward, and logs the treasure event.
 */
#include "puzzle/result/ResultServices.h"

#include <utility>

#include "engine/platform/Analytics.h"
#include "engine/rx/Subject.h"
#include "puzzle/PuzzleServices.h"

namespace puzzle {

namespace {

// No video service: a play ends at once without the reward.
class NoRewardMovie final : public IRewardMovie {
public:
    void Load() override {}
    void PlayMovie() override {
        // Both signals go out inside this call, so a caller has to subscribe before it to receive
        // the false.
        _completed.OnNext(false);
        _completed.OnCompleted();
    }
    engine::Observable<bool> OnCompleted() const override { return _completed.AsObservable(); }
    void Dispose() override {}

private:
    engine::Subject<bool> _completed;
};

}  // namespace

std::unique_ptr<IRewardMovie> ResultServices::CreateTreasureMovie() {
    if (ITreasureMovies* movies = PuzzleServices::TreasureMovies.Get()) {
        // A null from the factory falls through to the substitute, just as an empty slot does.
        if (std::unique_ptr<IRewardMovie> movie = movies->CreateTreasureMovie()) return movie;
    }
    return std::make_unique<NoRewardMovie>();
}

void ResultServices::TreasureEvent(bool open) {
    engine::Analytics::LogEvent({"treasure", {{"open", open}}});
}

}  // namespace puzzle
