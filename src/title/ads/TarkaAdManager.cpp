/*
 * Remembers the ads component that woke last and, when one starts, turns advertiser tracking on
 * before it initialises the mobile-ads SDK with a callback that ignores the result.
 */
#include "title/ads/TarkaAdManager.h"

#include "engine/core/Ref.h"
#include "engine/platform/MobileAds.h"
#include "title/ads/AdSettings.h"

namespace {

engine::Ref<TarkaAdManager> s_instance;

}  // namespace

TarkaAdManager* TarkaAdManager::Instance() {
    return s_instance.Get();
}

void TarkaAdManager::Awake() {
    s_instance = this;
}

void TarkaAdManager::Start() {
    Nimbel::AdSettings::SetAdvertiserTrackingEnabled(true);
    // The game acts on no adapter's status.
    engine::MobileAds::Initialize([](const engine::MobileAds::InitializationStatus&) {});
}
