#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/Analytics.h"

namespace engine {
class Attribution;
}
namespace Tarka::Definition {
struct VirtualCurrency;
}

// The one place that reports to the attribution SDK and the analytics service. Screens call its static
// event operations, which act on the registered instance (nothing happens while there is none) and
// never wait for or read a result. The attribution SDK connects on the first title tap and again on every
// resume; an empty key connects nothing.
class SdkManager final : public engine::Component {
public:
    enum class GemUsageType : int32_t {
        Shop = 0,
        ShopHeartRecover = 1,
        DailyEvent = 2,
        OtherTrunk = 3,
        PuzzleShopHeartRecover = 4,
        PuzzleShop = 5,
        Gacha = 6
    };
    enum class AdMovieType : int32_t { Gacha = 0, DailyEvent = 1, OtherTrunk = 2 };

    static constexpr int64_t DailyStatusInterval = 86400;

    SdkManager() = default;
    explicit SdkManager(std::string attributionKey) : _attributionKey(std::move(attributionKey)) {}

    // The registered instance; null before one has woken and after it is gone.
    static SdkManager* Instance();

    engine::Attribution& AttributionInstance() const;
    // The first call connects the attribution SDK; later ones do nothing.
    void Init();
    bool IsInitialized() const { return _init; }
    void AttributionConnect();
    // An attribution event by name alone when the value is empty, else by name and value.
    void SendEvent(const std::string& eventName, const std::string& eventValue);
    // Each event adds distinct names; a name added twice is the caller's error (std::logic_error).
    void AddParameter(std::string name, engine::AnalyticsEvent::Value value);
    // Records the custom event with the parameters added so far, then empties them.
    void SendCustomEvent(std::string eventName);

    static void TutorialEvent(int32_t stepId, bool finished);
    // The lanterns used are taken and not sent.
    static void StagePlayEvent(int32_t spotId, int32_t stageId, int32_t levelId, bool cleared,
                               int32_t useTime, int32_t useHint, int32_t useLantern, int32_t remainingSec);
    // The player's level and ruby balance, at most once in 86400 s of the device clock: the time of the
    // last one is kept in the saved profile, and the user save is written after each one sent.
    static void DailyStatusEvent(const Tarka::Definition::VirtualCurrency& currency);
    static void TreasureEvent(bool opened);
    // "ruby_usage_" and the type's member name; the parameter goes out as "shop_id" for Shop and as
    // "gacha_count" for Gacha only.
    static void RubyUsageEvent(GemUsageType type, int32_t parameter, int32_t amount);
    // Advert plays are not reported.
    static void AdMovieEvent(AdMovieType type);

    // The member's name ("ShopHeartRecover"); empty for a value that names no member.
    static std::string_view ToString(GemUsageType type);

protected:
    // Replaces the registered instance, destroying that component (not its object).
    void Awake() override;
    void OnDestroy() override;

private:
    std::string _attributionKey;
    std::vector<std::pair<std::string, engine::AnalyticsEvent::Value>> _parameterCache;
    bool _init = false;
    uint64_t _pauseListener = 0;
};
