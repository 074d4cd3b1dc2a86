#pragma once

#include <cstdint>
#include <memory>

#include "engine/rx/Observable.h"
#include "title/ads/AdUnit.h"

// One rewarded-video play for a placement. It answers once on OnCompleted, with true exactly when the
// advert reported the reward, and then completes. While it waits for an advert or shows one it holds one
// count of the global input blocker, released once at the end (or at Dispose).
//
//     RewardMoviePlayer player(AdUnit::Type::Treasure);
//     player.Load();  // well before the tap
//     player.OnCompleted().Subscribe([](bool rewarded) { ... });
//     player.PlayMovie();
//
// The SDK's callbacks may arrive on any thread: they only write the three shared flags (prepared, load
// failed, play status) and post the completion to the main thread. Everything else runs on the main thread.
class RewardMoviePlayer {
public:
    enum class PlayMovieStatus : int32_t { Succeeded = 0, Failed = 1, Playing = 2, NotPlayed = 3 };

    static constexpr int32_t DefaultTimeout = 10;

    explicit RewardMoviePlayer(AdUnit::Type type);
    // Releases the blocker, as Dispose; a completion posted for this player afterwards is dropped.
    ~RewardMoviePlayer();
    RewardMoviePlayer(const RewardMoviePlayer&) = delete;
    RewardMoviePlayer& operator=(const RewardMoviePlayer&) = delete;

    // Requests an advert (an ad request without options) and clears the load failure.
    void Load();
    // Shows the advert now when one is prepared, else waits up to Timeout seconds of game time for one.
    void PlayMovie();
    engine::Observable<bool> OnCompleted() const;
    // True once PlayStatus has left NotPlayed, and still after the play has ended.
    bool IsPlaying() const;
    // Releases the blocker if this player holds it; a later completion still reaches the subscribers.
    void Dispose();

    void AddBlocker();
    void RemoveBlocker();
    bool IsBlocking() const;

    int32_t Timeout() const;
    void SetTimeout(int32_t seconds);
    PlayMovieStatus PlayStatus() const;
    void SetPlayStatus(PlayMovieStatus status);
    bool IsPrepared() const;
    void SetIsPrepared(bool prepared);

private:
    struct Core;
    std::shared_ptr<Core> _core;
};
