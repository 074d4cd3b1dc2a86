/*
 * Reports game events to analytics and connects the attribution SDK. The static event operations
 * look up the registered instance, put their values in its parameter cache and send the event,
 * which takes the cache with it; an event must therefore be filled and sent in one go, or its
 * parameters join the next one. Attribution runs apart from this: it connects from Init and on
 * every resume, through a listener that lives from Awake to OnDestroy.
 */
#include "title/analytics/SdkManager.h"

#include <stdexcept>

#include "app/time/DateUtil.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/platform/AppPause.h"
#include "engine/platform/Attribution.h"
#include "net/messages/VirtualCurrencyMessages.h"
#include "playerdata/UserManager.h"

namespace {

engine::Ref<SdkManager> s_instance;

}  // namespace

SdkManager* SdkManager::Instance() {
    return s_instance.Get();
}

void SdkManager::Awake() {
    if (SdkManager* older = s_instance.Get(); older && older != this)
        engine::Engine::Instance().Destroy(*older);
    s_instance = this;
    // A pause does nothing; each resume connects again, whether or not the first tap came.
    _pauseListener = engine::AppPause::AddListener([this](bool paused) {
        if (!paused) AttributionConnect();
    });
}

void SdkManager::OnDestroy() {
    // The listener captured this component, so it must not outlast it.
    engine::AppPause::RemoveListener(_pauseListener);
    // A replaced instance can be destroyed after its successor has registered, and must not clear
    // the successor's reference.
    if (s_instance.Get() == this) s_instance = nullptr;
}

engine::Attribution& SdkManager::AttributionInstance() const {
    return engine::Attribution::GetInstance(_attributionKey);
}

void SdkManager::Init() {
    if (_init) return;
    // Set even when the key is empty. It limits Init alone; resumes connect regardless of it.
    _init = true;
    AttributionConnect();
}

void SdkManager::AttributionConnect() {
    if (_attributionKey.empty()) return;
    AttributionInstance().Connect();
}

void SdkManager::SendEvent(const std::string& eventName, const std::string& eventValue) {
    if (eventValue.empty()) {
        AttributionInstance().SendEvent(eventName);
    } else {
        AttributionInstance().SendEvent(eventName, eventValue);
    }
}

void SdkManager::AddParameter(std::string name, engine::AnalyticsEvent::Value value) {
    // The check comes before the insertion, so after the throw the cache still holds the first
    // value and can be sent.
    for (const auto& entry : _parameterCache) {
        if (entry.first == name) throw std::logic_error("an analytics parameter added twice: " + name);
    }
    _parameterCache.emplace_back(std::move(name), std::move(value));
}

void SdkManager::SendCustomEvent(std::string eventName) {
    engine::AnalyticsEvent event{std::move(eventName), std::move(_parameterCache)};
    // A vector that has been moved from is valid but its contents are unspecified; clearing it
    // guarantees that the next event starts without parameters.
    _parameterCache.clear();
    engine::Analytics::LogEvent(std::move(event));
}

void SdkManager::TutorialEvent(int32_t stepId, bool finished) {
    SdkManager* sdk = Instance();
    if (!sdk) return;
    // Finishing replaces the step number: step 12 sends "12", but step 13 with finished set sends
    // "finish" and the 13 is lost.
    sdk->AddParameter("progress", finished ? std::string("finish") : std::to_string(stepId));
    sdk->SendCustomEvent("tutorial");
}

void SdkManager::StagePlayEvent(int32_t spotId, int32_t stageId, int32_t levelId, bool cleared,
                                int32_t useTime, int32_t useHint, int32_t, int32_t remainingSec) {
    SdkManager* sdk = Instance();
    if (!sdk) return;
    sdk->AddParameter("spot", int64_t{spotId});
    sdk->AddParameter("stage", int64_t{stageId});
    sdk->AddParameter("level", int64_t{levelId});
    sdk->AddParameter("isCleared", cleared);
    sdk->AddParameter("use_time", int64_t{useTime});
    sdk->AddParameter("use_loupe", int64_t{useHint});
    sdk->AddParameter("remaining_sec", int64_t{remainingSec});
    sdk->SendCustomEvent("spot_play");
}

// Sends when at least 86400 s have passed since the stored time: after 86399 s nothing goes out,
// after 86400 s it does. The time is stored only after a send, so a call without an instance or
// within the day leaves it as it was.
void SdkManager::DailyStatusEvent(const Tarka::Definition::VirtualCurrency& currency) {
    SdkManager* sdk = Instance();
    if (!sdk) return;
    UserSave& user = *UserManager::Instance().User;
    ProfileSave& profile = *user.Profile;
    // A clock set back keeps the status back until a day after the stored time.
    if (Nimbel::DateUtil::UnixTimeNow() - profile.LastSendUpdateEvent < DailyStatusInterval) return;
    sdk->AddParameter("level", int64_t{profile.Level});
    sdk->AddParameter("ruby_free", int64_t{currency.free_amount});
    sdk->AddParameter("ruby_paid", int64_t{currency.paid_amount});
    // Widening the first amount makes the whole sum 64-bit, so two large 32-bit amounts cannot
    // overflow.
    sdk->AddParameter("ruby_total", int64_t{currency.free_amount} + currency.paid_amount);
    sdk->SendCustomEvent("user_daily_status");
    profile.LastSendUpdateEvent = Nimbel::DateUtil::UnixTimeNow();
    user.Save();
}

void SdkManager::TreasureEvent(bool opened) {
    SdkManager* sdk = Instance();
    if (!sdk) return;
    sdk->AddParameter("open", opened);
    sdk->SendCustomEvent("treasure");
}

void SdkManager::RubyUsageEvent(GemUsageType type, int32_t parameter, int32_t amount) {
    SdkManager* sdk = Instance();
    if (!sdk) return;
    sdk->AddParameter("amount", int64_t{amount});
    if (type == GemUsageType::Shop) sdk->AddParameter("shop_id", int64_t{parameter});
    if (type == GemUsageType::Gacha) sdk->AddParameter("gacha_count", int64_t{parameter});
    // A value that names no member goes by its number.
    const std::string_view name = ToString(type);
    // A value of 42 gives "ruby_usage_42", because ToString returns an empty name for it.
    sdk->SendCustomEvent("ruby_usage_" +
                         (name.empty() ? std::to_string(static_cast<int32_t>(type)) : std::string(name)));
}

void SdkManager::AdMovieEvent(AdMovieType) {}

std::string_view SdkManager::ToString(GemUsageType type) {
    // There is no default case, so a number cast to the enum without a matching member drops out
    // of the switch to the empty result, which RubyUsageEvent relies on.
    switch (type) {
        case GemUsageType::Shop:
            return "Shop";
        case GemUsageType::ShopHeartRecover:
            return "ShopHeartRecover";
        case GemUsageType::DailyEvent:
            return "DailyEvent";
        case GemUsageType::OtherTrunk:
            return "OtherTrunk";
        case GemUsageType::PuzzleShopHeartRecover:
            return "PuzzleShopHeartRecover";
        case GemUsageType::PuzzleShop:
            return "PuzzleShop";
        case GemUsageType::Gacha:
            return "Gacha";
    }
    return {};
}
