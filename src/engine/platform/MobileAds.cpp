/*
 * Plays the part of a rewarded-ads SDK without network or display: loads and shows are only
 * counted, and events happen when someone raises them. Initialize stores callbacks until
 * CompleteInitialization runs them. Each RewardedAd shares its Fake with the list behind Ads(),
 * which is how a test reaches it through Created or Latest. Callbacks and handlers run outside the
 * locks, so they may call back into this code.
 */
#include "engine/platform/MobileAds.h"

#include <mutex>
#include <type_traits>
#include <utility>

namespace engine {

namespace {

struct InitState {
    std::mutex mutex;
    std::vector<MobileAds::InitializationCallback> callbacks;
    int32_t count = 0;
};

InitState& Init() {
    static InitState state;
    return state;
}

}  // namespace

void MobileAds::Initialize(InitializationCallback onComplete) {
    auto& s = Init();
    std::lock_guard lock(s.mutex);
    // Counts calls, including those with an empty callback, which is not stored.
    ++s.count;
    if (onComplete) s.callbacks.push_back(std::move(onComplete));
}

int32_t MobileAds::InitializeCount() {
    auto& s = Init();
    std::lock_guard lock(s.mutex);
    return s.count;
}

void MobileAds::CompleteInitialization(const InitializationStatus& statuses) {
    std::vector<InitializationCallback> callbacks;
    {
        auto& s = Init();
        std::lock_guard lock(s.mutex);
        // The swap empties the list, so each callback runs once. An Initialize called from inside
        // a callback waits for the next completion.
        callbacks.swap(s.callbacks);
    }
    for (auto& callback : callbacks) callback(statuses);
}

void MobileAds::Reset() {
    auto& s = Init();
    std::lock_guard lock(s.mutex);
    s.callbacks.clear();
    s.count = 0;
}

// Shared by the advert and the list of made adverts, so that a test may raise events on any thread,
// also after the advert is gone. Handlers are copied out under the lock and called outside it.
class RewardedAd::Fake final : public RewardedAd::Control {
public:
    explicit Fake(std::string adUnitId) : _adUnitId(std::move(adUnitId)) {}

    const std::string& AdUnitId() const override { return _adUnitId; }
    int32_t LoadCount() const override {
        std::lock_guard lock(_mutex);
        return _loads;
    }
    int32_t ShowCount() const override {
        std::lock_guard lock(_mutex);
        return _shows;
    }
    bool Destroyed() const override {
        std::lock_guard lock(_mutex);
        return _destroyed;
    }

    void RaiseLoaded() override { Call(&Handlers::onLoaded); }
    void RaiseFailedToLoad(AdError error) override { Call(&Handlers::onFailedToLoad, error); }
    void RaiseOpening() override { Call(&Handlers::onOpening); }
    void RaiseUserEarnedReward(AdReward reward) override { Call(&Handlers::onUserEarnedReward, reward); }
    void RaiseFailedToShow(AdError error) override { Call(&Handlers::onFailedToShow, error); }
    void RaiseClosed() override { Call(&Handlers::onClosed); }

    void SetHandlers(Handlers handlers) {
        std::lock_guard lock(_mutex);
        _handlers = std::move(handlers);
    }
    void CountLoad() {
        std::lock_guard lock(_mutex);
        ++_loads;
    }
    void CountShow() {
        std::lock_guard lock(_mutex);
        ++_shows;
    }
    void Destroy() {
        std::lock_guard lock(_mutex);
        _destroyed = true;
        // Frees whatever the handlers captured now, since the list may keep this object alive long
        // after the advert.
        _handlers = {};
    }

private:
    // `member` points at one field of Handlers, such as &Handlers::onLoaded, so one function
    // serves all six events. An unset handler is skipped.
    template <class Member, class... Args>
    void Call(Member member, const Args&... args) {
        // The decltype of a `.*` expression on an lvalue is a reference; removing it gives a
        // std::function that can hold a copy.
        std::remove_reference_t<decltype(_handlers.*member)> handler;
        {
            std::lock_guard lock(_mutex);
            // Tested under the lock Destroy takes. A raise that copied its handler just before may
            // still run it after Destroy returns, so captured state must allow for that.
            if (_destroyed) return;
            handler = _handlers.*member;
        }
        if (handler) handler(args...);
    }

    // Const from construction on, which is why AdUnitId can return a reference without locking.
    const std::string _adUnitId;
    mutable std::mutex _mutex;
    Handlers _handlers;
    int32_t _loads = 0;
    int32_t _shows = 0;
    bool _destroyed = false;
};

namespace {

struct AdList {
    std::mutex mutex;
    std::vector<std::shared_ptr<RewardedAd::Control>> made;
};

AdList& Ads() {
    static AdList list;
    return list;
}

}  // namespace

RewardedAd::RewardedAd(std::string adUnitId) : _fake(std::make_shared<Fake>(std::move(adUnitId))) {
    auto& list = Ads();
    std::lock_guard lock(list.mutex);
    list.made.push_back(_fake);
}

RewardedAd::~RewardedAd() {
    // Marks the shared object rather than freeing it, so a Control held by a test can still report
    // its counts and Destroyed().
    _fake->Destroy();
}

void RewardedAd::SetHandlers(Handlers handlers) {
    _fake->SetHandlers(std::move(handlers));
}

void RewardedAd::LoadAd(const AdRequest&) {
    _fake->CountLoad();
}

void RewardedAd::Show() {
    _fake->CountShow();
}

const std::string& RewardedAd::AdUnitId() const {
    return _fake->AdUnitId();
}

std::vector<std::shared_ptr<RewardedAd::Control>> RewardedAd::Created() {
    auto& list = Ads();
    std::lock_guard lock(list.mutex);
    // Returns a copy of the list, so a caller can walk it while other adverts are being made.
    return list.made;
}

std::shared_ptr<RewardedAd::Control> RewardedAd::Latest() {
    auto& list = Ads();
    std::lock_guard lock(list.mutex);
    return list.made.empty() ? nullptr : list.made.back();
}

void RewardedAd::Reset() {
    auto& list = Ads();
    std::lock_guard lock(list.mutex);
    // Drops only the list's share. A living advert keeps its Fake and goes on working, but Created
    // and Latest no longer find it.
    list.made.clear();
}

}  // namespace engine
