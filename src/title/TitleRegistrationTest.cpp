#include "title/TitleRegistration.h"

#include <gtest/gtest.h>

#include "app/AudioManager.h"
#include "app/UITemplates.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/Attribution.h"
#include "title/ads/AdUnit.h"
#include "title/ads/TarkaAdManager.h"
#include "title/analytics/SdkManager.h"
#include "title/testing/TitleFixture.h"

namespace {

class TitleRegistrationTest : public title_testing::TitleFixture {};

// Start-up keeps one "Managers" object; its template must carry the reporters the screens call into,
// with the build's attribution key and ad units, or every event and advert goes nowhere.
TEST_F(TitleRegistrationTest, TheKeptManagersCarryTheAudioTheReporterAndTheAdsWithTheBuildsSettings) {
    engine::GameObject* managers = GetEngine().Instantiate(Nimbel::UI::UITemplates::Managers);
    ASSERT_NE(managers, nullptr);
    RunFrames(1);
    EXPECT_NE(managers->GetComponent<Nimbel::AudioManager>(), nullptr);
    ASSERT_NE(managers->GetComponent<SdkManager>(), nullptr);
    EXPECT_EQ(SdkManager::Instance(), managers->GetComponent<SdkManager>());
    EXPECT_EQ(TarkaAdManager::Instance(), managers->GetComponent<TarkaAdManager>());
    EXPECT_EQ(SdkManager::Instance()->AttributionInstance().Key(),
              engine::AppSettings::GetString("attribution_key"));
    EXPECT_EQ(AdUnit::GetAdUnitId(AdUnit::Type::Gacha), engine::AppSettings::GetString("ad_unit_id_gacha"));
}

}  // namespace
