#include "puzzle/result/ResultServices.h"

#include <utility>

#include "engine/platform/Analytics.h"
#include "engine/rx/Subject.h"

namespace puzzle {

namespace {

// No video service: a play ends at once without the reward.
class NoRewardMovie final : public IRewardMovie {
public:
    void Load() override {}
    void PlayMovie() override {
        _completed.OnNext(false);
        _completed.OnCompleted();
    }
    engine::Observable<bool> OnCompleted() const override { return _completed.AsObservable(); }
    void Dispose() override {}

private:
    engine::Subject<bool> _completed;
};

ResultServices::MovieFactory& TreasureMovies() {
    static ResultServices::MovieFactory factory;
    return factory;
}

}  // namespace

void ResultServices::SetTreasureMovies(MovieFactory factory) {
    TreasureMovies() = std::move(factory);
}

std::unique_ptr<IRewardMovie> ResultServices::CreateTreasureMovie() {
    if (const MovieFactory& factory = TreasureMovies()) {
        if (std::unique_ptr<IRewardMovie> movie = factory()) return movie;
    }
    return std::make_unique<NoRewardMovie>();
}

void ResultServices::TreasureEvent(bool open) {
    engine::Analytics::LogEvent({"treasure", {{"open", open}}});
}

void ResultServices::Reset() {
    TreasureMovies() = nullptr;
}

}  // namespace puzzle
