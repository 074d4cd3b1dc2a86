/*
 * Checks that a composed game can be stopped without leaving global state behind and then started
 * again in the same process. The test changes a range of globals, stops the game, looks at each
 * one and composes a second game. It builds on the bare engine fixture, so that it decides itself
 * when the game starts and stops.
 */
#include "playerdata/testing/GameSetUp.h"

#include <gtest/gtest.h>

#include "app/UIServices.h"
#include "app/device/PerformanceSettings.h"
#include "app/text/Language.h"
#include "app/text/TextManager.h"
#include "app/time/DateUtil.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "masterdata/MasterData.h"
#include "net/ApplicationStatus.h"
#include "net/ClientHooks.h"
#include "net/NetworkTransport.h"
#include "playerdata/ItemCheckSettings.h"
#include "playerdata/UserManager.h"
#include "store/LocalData.h"

namespace {

using playerdata_testing::GameSetUp;

using GameSetUpTest = engine::testing::EngineFixture;

TEST_F(GameSetUpTest, OneResetPutsEveryGameGlobalBackAndTheGameComposesAgain) {
    // Its destructor stops the game again, so the second game is also torn down when the test
    // ends.
    GameSetUp game;
    game.Start({.server = true});
    // What a test leaves behind when it has played a while.
    UserManager::Instance().User->UpdateUser(4, "pw");
    Tarka::DataType::Language::Current = "en";
    TextManager::Instance().LoadFromFile("en");
    engine::Screen::SetSize(2560, 1600);
    Nimbel::PerformanceSettings::SetResolution(1920, Nimbel::PerformanceSettings::ResolutionType::Width);
    Nimbel::DateUtil::SetServerTime(1800000000);
    Tarka::Setting::MasterData::Instance().SetUpdatedAt(99);
    Tarka::Network::ApplicationStatus::SetShouldUpdateDatatable(true);
    // These must hold before the stop; otherwise the checks that they are unset afterwards would
    // pass without proving a reset.
    ASSERT_TRUE(Tarka::Network::NetworkTransport::IsConfigured());
    ASSERT_TRUE(Nimbel::UI::UIServices::Pages.IsSet());
    ASSERT_TRUE(Tarka::Network::ClientHooks::SavedPlayer.IsSet());

    game.Stop();
    EXPECT_FALSE(game.Server());
    EXPECT_FALSE(UserManager::HasInstance());
    // Back to the default, not to the "en" set above.
    EXPECT_EQ(Tarka::DataType::Language::Current, "ja");
    EXPECT_TRUE(TextManager::Instance().Data().empty());
    EXPECT_EQ(Nimbel::PerformanceSettings::DefaultWidth(), 0);
    EXPECT_FALSE(Nimbel::DateUtil::IsServerTimeUpdated());
    EXPECT_FALSE(Tarka::Network::ApplicationStatus::ShouldUpdateDatatable());
    EXPECT_FALSE(Tarka::Network::NetworkTransport::IsConfigured());
    EXPECT_FALSE(Nimbel::UI::UIServices::Pages.IsSet());
    EXPECT_FALSE(Nimbel::UI::UIServices::Player.IsSet());
    EXPECT_FALSE(Tarka::Network::ClientHooks::SavedPlayer.IsSet());
    EXPECT_FALSE(Tarka::Network::ClientHooks::Messages.IsSet());
    EXPECT_FALSE(ItemCheckSettings::IsConfigured());
    EXPECT_FALSE(Nimbel::LocalData::IsConfigured());
    EXPECT_FALSE(engine::AppSettings::HasKey("request_hash_key"));

    // Nothing is left joined: the next test composes the same game again.
    game.Start();
    // The 99 set before the stop must not show up in the second game, and neither must user 4,
    // whose account would make the save valid. This start asks for no server.
    EXPECT_EQ(Tarka::Setting::MasterData::Instance().UpdatedAt(), 0);
    EXPECT_FALSE(UserManager::Instance().User->IsValidUser());
}

}  // namespace
