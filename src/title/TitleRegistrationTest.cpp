#include "title/TitleRegistration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/UIServices.h"
#include "app/audio/AudioManager.h"
#include "app/stack/UITemplates.h"
#include "assets/IconManager.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/Attribution.h"
#include "engine/platform/MobileAds.h"
#include "playerdata/PlayerDataServices.h"
#include "puzzle/PuzzleServices.h"
#include "puzzle/result/ResultServices.h"
#include "shop/ShopServices.h"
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
    ASSERT_NE(managers->GetComponent<IconManager>(), nullptr);
    EXPECT_EQ(Nimbel::UI::UIServices::Icons.Get(), managers->GetComponent<IconManager>())
        << "the kit's icon cache is the kept icon manager";
    ASSERT_NE(managers->GetComponent<SdkManager>(), nullptr);
    EXPECT_EQ(SdkManager::Instance(), managers->GetComponent<SdkManager>());
    EXPECT_EQ(TarkaAdManager::Instance(), managers->GetComponent<TarkaAdManager>());
    EXPECT_EQ(SdkManager::Instance()->AttributionInstance().Key(),
              engine::AppSettings::GetString("attribution_key"));
    EXPECT_EQ(AdUnit::GetAdUnitId(AdUnit::Type::Gacha), engine::AppSettings::GetString("ad_unit_id_gacha"));
}

// The end of a game, each tutorial step and the shop's ruby purchases reach the analytics through the kept
// reporter, in its form: whether the stage was cleared goes out as a bool.
TEST_F(TitleRegistrationTest, TheLowerFoldersAnalyticsGoOutThroughTheKeptReporter) {
    GetEngine().Instantiate(Nimbel::UI::UITemplates::Managers);
    engine::Analytics::Reset();
    ASSERT_TRUE(puzzle::PuzzleServices::StagePlay.IsSet());
    ASSERT_TRUE(PlayerDataServices::TutorialSteps.IsSet());
    puzzle::PuzzleServices::StagePlay.Get()->StagePlayEvent(3, 301, 2, true, 1, 2, 3, 120);
    PlayerDataServices::TutorialSteps.Get()->ReportStep(40, true);
    ASSERT_TRUE(ShopServices::RubyUsage.IsSet());
    ShopServices::RubyUsage.Get()->RubyUsageEvent(RubyUsageType::Shop, 2, 30);
    ShopServices::RubyUsage.Get()->RubyUsageEvent(RubyUsageType::ShopHeartRecover, 0, 50);

    using V = engine::AnalyticsEvent::Value;
    EXPECT_EQ(engine::Analytics::Events(),
              (std::vector<engine::AnalyticsEvent>{{"spot_play",
                                                    {{"spot", V(int64_t{3})},
                                                     {"stage", V(int64_t{301})},
                                                     {"level", V(int64_t{2})},
                                                     {"isCleared", V(true)},
                                                     {"use_time", V(int64_t{1})},
                                                     {"use_loupe", V(int64_t{2})},
                                                     {"remaining_sec", V(int64_t{120})}}},
                                                   {"tutorial", {{"progress", V(std::string("finish"))}}},
                                                   {"ruby_usage_Shop",
                                                    {{"amount", V(int64_t{30})}, {"shop_id", V(int64_t{2})}}},
                                                   {"ruby_usage_ShopHeartRecover", {{"amount", V(int64_t{50})}}}}));
}

// The puzzle's treasure box plays its video through the ads of the treasure placement.
TEST_F(TitleRegistrationTest, TheTreasureBoxPlaysTheTreasurePlacementsVideo) {
    std::unique_ptr<puzzle::IRewardMovie> movie = puzzle::ResultServices::CreateTreasureMovie();
    movie->Load();
    const auto advert = engine::RewardedAd::Latest();
    ASSERT_NE(advert, nullptr);
    EXPECT_EQ(advert->AdUnitId(), engine::AppSettings::GetString("ad_unit_id_treasure"));
    EXPECT_EQ(advert->LoadCount(), 1);
    std::vector<bool> answers;
    engine::Subscription watch =
        movie->OnCompleted().Subscribe([&](bool rewarded) { answers.push_back(rewarded); });
    advert->RaiseLoaded();
    movie->PlayMovie();
    advert->RaiseUserEarnedReward();
    advert->RaiseClosed();
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }, 60));
    EXPECT_EQ(answers, std::vector<bool>{true});
}

}  // namespace
