#include "title/ads/RewardMoviePlayer.h"

#include <atomic>
#include <functional>
#include <utility>

#include "app/audio/AudioManager.h"
#include "app/stack/GlobalCanvas.h"
#include "engine/core/Engine.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/MobileAds.h"
#include "engine/rx/Subject.h"
#include "engine/task/Awaitables.h"
#include "engine/task/Task.h"

namespace {

using Status = RewardMoviePlayer::PlayMovieStatus;

// What the SDK's callbacks write, from any thread; the main thread reads it.
struct SharedFlags {
    std::atomic<bool> isPrepared{false};
    std::atomic<bool> loadFailed{false};
    std::atomic<Status> playStatus{Status::NotPlayed};
};

double GameTime() {
    return engine::Engine::Instance().GetTime().ScaledTime();
}

// The music stops under the advert's own sound and comes back after it.
void PauseMusic() {
    if (auto* audio = Nimbel::AudioManager::Instance()) audio->PauseBGM();
}

void ResumeMusic() {
    if (auto* audio = Nimbel::AudioManager::Instance()) audio->ResumeBGM();
}

}  // namespace

// Main-thread state. The SDK's callbacks hold the flags, never this: the posted completion reaches it
// through a weak handle on the main thread, so it is never released on another thread.
struct RewardMoviePlayer::Core : std::enable_shared_from_this<Core> {
    std::shared_ptr<SharedFlags> flags = std::make_shared<SharedFlags>();
    engine::Subject<bool> onCompleted;
    std::unique_ptr<engine::RewardedAd> rewardedAd;
    int32_t timeout = DefaultTimeout;
    bool isBlocking = false;

    void Load() {
        rewardedAd->LoadAd(engine::AdRequest{});
        flags->loadFailed = false;
    }

    void PlayMovie() {
        if (flags->isPrepared) {
            PauseMusic();
            AddBlocker();
            flags->playStatus = Status::Playing;
            rewardedAd->Show();
            return;
        }
        WaitForPreparation(weak_from_this(), timeout).Forget();
    }

    void AddBlocker() {
        if (isBlocking) return;
        Nimbel::UI::GlobalCanvas::AddBlocker();
        isBlocking = true;
    }

    void RemoveBlocker() {
        if (!isBlocking) return;
        isBlocking = false;
        // A player outliving the canvas (the engine shutting down) has no count left to return.
        if (Nimbel::UI::GlobalCanvas::Instance()) Nimbel::UI::GlobalCanvas::RemoveBlocker();
    }

    // A second completion (failed to show, then closed) emits nothing more: the stream has completed.
    void Complete() {
        const std::shared_ptr<Core> keep = shared_from_this();  // a subscriber may drop the player
        onCompleted.OnNext(flags->playStatus == Status::Succeeded);
        onCompleted.OnCompleted();
        ResumeMusic();
        RemoveBlocker();
    }

    static void PostCompletion(const std::weak_ptr<Core>& weak) {
        engine::MainThreadDispatcher::Post([weak] {
            if (std::shared_ptr<Core> core = weak.lock()) core->Complete();
        });
    }

    // Polled once a frame; a player destroyed meanwhile ends it (its destructor released the blocker).
    static engine::Task<void> WaitForPreparation(std::weak_ptr<Core> weak, int32_t timeout) {
        {
            std::shared_ptr<Core> core = weak.lock();
            if (!core) co_return;
            core->AddBlocker();
            if (core->flags->loadFailed) core->Load();
        }
        const double start = GameTime();
        std::function<bool()> preparedOrTimedOut = [weak, start, timeout] {
            std::shared_ptr<Core> core = weak.lock();
            return !core || core->flags->isPrepared || GameTime() - start >= timeout;
        };
        co_await engine::WaitUntil(preparedOrTimedOut);
        std::shared_ptr<Core> core = weak.lock();
        if (!core) co_return;
        core->RemoveBlocker();
        if (core->flags->isPrepared) {
            core->PlayMovie();
        } else {
            core->flags->playStatus = Status::Failed;
            core->Complete();
        }
    }
};

RewardMoviePlayer::RewardMoviePlayer(AdUnit::Type type) : _core(std::make_shared<Core>()) {
    _core->rewardedAd = std::make_unique<engine::RewardedAd>(AdUnit::GetAdUnitId(type));
    std::shared_ptr<SharedFlags> flags = _core->flags;
    std::weak_ptr<Core> weak = _core;
    engine::RewardedAd::Handlers handlers;
    handlers.onLoaded = [flags] { flags->isPrepared = true; };
    handlers.onFailedToLoad = [flags](const engine::AdError&) {
        flags->isPrepared = false;
        flags->loadFailed = true;
    };
    handlers.onOpening = [] {};
    handlers.onUserEarnedReward = [flags](const engine::AdReward&) { flags->playStatus = Status::Succeeded; };
    handlers.onFailedToShow = [flags, weak](const engine::AdError&) {
        flags->playStatus = Status::Failed;
        Core::PostCompletion(weak);
    };
    handlers.onClosed = [weak] { Core::PostCompletion(weak); };
    _core->rewardedAd->SetHandlers(std::move(handlers));
}

RewardMoviePlayer::~RewardMoviePlayer() {
    Dispose();
}

void RewardMoviePlayer::Load() {
    _core->Load();
}

void RewardMoviePlayer::PlayMovie() {
    _core->PlayMovie();
}

engine::Observable<bool> RewardMoviePlayer::OnCompleted() const {
    return _core->onCompleted.AsObservable();
}

bool RewardMoviePlayer::IsPlaying() const {
    return PlayStatus() != PlayMovieStatus::NotPlayed;
}

void RewardMoviePlayer::Dispose() {
    _core->RemoveBlocker();
}

void RewardMoviePlayer::AddBlocker() {
    _core->AddBlocker();
}

void RewardMoviePlayer::RemoveBlocker() {
    _core->RemoveBlocker();
}

bool RewardMoviePlayer::IsBlocking() const {
    return _core->isBlocking;
}

int32_t RewardMoviePlayer::Timeout() const {
    return _core->timeout;
}

void RewardMoviePlayer::SetTimeout(int32_t seconds) {
    _core->timeout = seconds;
}

RewardMoviePlayer::PlayMovieStatus RewardMoviePlayer::PlayStatus() const {
    return _core->flags->playStatus;
}

void RewardMoviePlayer::SetPlayStatus(PlayMovieStatus status) {
    _core->flags->playStatus = status;
}

bool RewardMoviePlayer::IsPrepared() const {
    return _core->flags->isPrepared;
}

void RewardMoviePlayer::SetIsPrepared(bool prepared) {
    _core->flags->isPrepared = prepared;
}
