/*
 * Returns the process-wide platform services to their start state by calling the static Reset of
 * each in turn. The services keep their state themselves, so this function holds none and can be
 * called repeatedly.
 */
#include "engine/platform/Platform.h"

#include "engine/platform/Analytics.h"
#include "engine/platform/AppPause.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/Attribution.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/MobileAds.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/platform/StoreReview.h"
#include "engine/platform/UrlOpener.h"
#include "engine/platform/WebView.h"

namespace engine {

// A service left out of this list would carry its state from one test into the next.
void ResetPlatform() {
    Screen::Reset();
    Device::Reset();
    PersistentData::Reset();
    Preferences::Reset();
    Resources::Reset();
    AppSettings::Reset();
    MainThreadDispatcher::Reset();
    // Reseeds from entropy, so a test that needs a fixed sequence must call InitState after this.
    Random::Reset();
    Log::Reset();
    UrlOpener::Reset();
    Clipboard::Reset();
    StoreReview::Reset();
    Analytics::Reset();
    Attribution::Reset();
    MobileAds::Reset();
    RewardedAd::Reset();
    WebView::Reset();
    AppPause::Reset();
}

}  // namespace engine
