#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The mobile-ads SDK with rewarded video. Headless, nothing is fetched or shown: every advert made is
// kept in a list that tests steer, raising its events from whichever thread they like, as the SDK does.

struct AdapterStatus {
    enum class State { NotReady, Ready };
    State state = State::Ready;
    std::string description;
    int32_t latencyMillis = 0;
};

struct AdError {
    int32_t code = 0;
    std::string message;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

// An ad request; this game sends it without options.
struct AdRequest {};

class MobileAds {
public:
    using InitializationStatus = std::map<std::string, AdapterStatus>;
    using InitializationCallback = std::function<void(const InitializationStatus&)>;

    // The callback runs when a test completes the initialisation.
    static void Initialize(InitializationCallback onComplete);
    static int32_t InitializeCount();
    // Runs the callbacks of every Initialize so far with these statuses; any thread.
    static void CompleteInitialization(const InitializationStatus& statuses);
    static void Reset();
};

// One rewarded advert for an ad unit. Its handlers may run on any thread: they are called on the thread
// that raises the event, and must only set shared flags or post work.
class RewardedAd {
public:
    struct Handlers {
        std::function<void()> onLoaded;
        std::function<void(const AdError&)> onFailedToLoad;
        std::function<void()> onOpening;
        std::function<void(const AdReward&)> onUserEarnedReward;
        std::function<void(const AdError&)> onFailedToShow;
        std::function<void()> onClosed;
    };

    // The test's side of one advert. Raising an event of an advert that has been destroyed does nothing.
    class Control {
    public:
        virtual ~Control() = default;
        virtual const std::string& AdUnitId() const = 0;
        virtual int32_t LoadCount() const = 0;
        virtual int32_t ShowCount() const = 0;
        virtual bool Destroyed() const = 0;

        virtual void RaiseLoaded() = 0;
        virtual void RaiseFailedToLoad(AdError error = {3, "no fill"}) = 0;
        virtual void RaiseOpening() = 0;
        virtual void RaiseUserEarnedReward(AdReward reward = {"coin", 1}) = 0;
        virtual void RaiseFailedToShow(AdError error = {1, "failed to show"}) = 0;
        virtual void RaiseClosed() = 0;
    };

    explicit RewardedAd(std::string adUnitId);
    ~RewardedAd();
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    // Set before the first load.
    void SetHandlers(Handlers handlers);
    void LoadAd(const AdRequest& request);
    void Show();
    const std::string& AdUnitId() const;

    // Every advert made since the last Reset, oldest first; destroyed ones stay listed.
    static std::vector<std::shared_ptr<Control>> Created();
    // The newest advert; null when none was made.
    static std::shared_ptr<Control> Latest();
    static void Reset();

private:
    class Fake;
    std::shared_ptr<Fake> _fake;
};

}  // namespace engine
