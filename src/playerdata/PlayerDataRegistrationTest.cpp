/*
 * Checks the registration from two sides. The first two tests run on a composed game, where
 * registering is already done: one saves and loads the user record through the real serializer,
 * the other asks the client hooks and the UI kit about the player. The last runs on the bare
 * engine and drives Register itself through settings that must be refused.
 */
#include "playerdata/PlayerDataRegistration.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/UIServices.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "net/ClientHooks.h"
#include "playerdata/DroppedRubySave.h"
#include "playerdata/ItemCheckSettings.h"
#include "playerdata/UserManager.h"
#include "playerdata/testing/GameFixture.h"
#include "store/LocalData.h"
#include "store/SaveName.h"

namespace {

using PlayerDataRegistrationTest = playerdata_testing::GameFixture;

TEST_F(PlayerDataRegistrationTest, TheComposedGameSavesAndReadsTheUserSaveWithTheShippedSettings) {
    // The fixture has registered once, so the resolver sits in the chain already and a second call
    // throws.
    EXPECT_THROW(PlayerDataRegistration::Register(), std::logic_error);

    // The drop gets its check value from the configured constants, and Validate below recomputes
    // it on the loaded copy.
    User().DroppedRuby->AddDrop(30, 7, 1704060000);
    User().Heart = std::make_shared<StaminaSave>(StaminaSave::Create(5, 1800));
    User().Heart->Consume(2);
    ASSERT_TRUE(User().Save());
    // Loads a second copy from storage, so the checks do not merely look at the record in memory.
    const auto read = Nimbel::LocalData::Load<std::shared_ptr<UserSave>>(SaveName::UserSave);
    ASSERT_EQ(read->DroppedRuby->Count(), 1);
    EXPECT_TRUE(read->DroppedRuby->items[0].Validate());
    // 5 created, 2 consumed, 3 left.
    EXPECT_EQ(read->Heart->CalcCurrentStamina(), 3);
}

TEST_F(PlayerDataRegistrationTest, TheClientAndTheKitLearnOfTheSavedPlayerWithoutLoadingIt) {
    using Tarka::Network::ClientHooks;
    EXPECT_FALSE(ClientHooks::IsUserExist());
    EXPECT_EQ(Nimbel::UI::UIServices::Player.Get()->ValidUserId(), std::nullopt);
    // Both questions stop at IsUserExist when there is no save, before they would reach
    // Instance().
    EXPECT_FALSE(UserManager::HasInstance()) << "asking loaded the saves";

    User().UpdateUser(42, "secret");
    ASSERT_TRUE(User().Save());
    EXPECT_TRUE(ClientHooks::IsUserExist());
    EXPECT_EQ(Nimbel::UI::UIServices::Player.Get()->ValidUserId(), 42);
    EXPECT_EQ(ClientHooks::AssetBundleUpdatedAt(), UserManager::Instance().AssetBundle->UpdatedAt());
    // This change is not saved, yet the answer follows it, since the identity reads the record in
    // memory.
    User().UpdateUser(42, "");
    EXPECT_EQ(Nimbel::UI::UIServices::Player.Get()->ValidUserId(), std::nullopt);
}

// Starts from the bare engine because Register must not have run before the test calls it.
class PlayerDataSettingsTest : public engine::testing::EngineFixture {
protected:
    void TearDown() override {
        playerdata_testing::GameSetUp::ResetGlobals();
        EngineFixture::TearDown();
    }
};

TEST_F(PlayerDataSettingsTest, AMissingOrMalformedCheckSettingIsNamedWithoutItsValue) {
    const std::string shipped = engine::Resources::LoadText("settings").value();
    for (std::string_view key :
         {ItemCheckSettings::HeartAddendKey, ItemCheckSettings::HeartMultiplierKey,
          ItemCheckSettings::RubyAmountMultiplierKey, ItemCheckSettings::RubyDropGroupMultiplierKey,
          ItemCheckSettings::RubySeedKey}) {
        for (const char* value : {"", "4294967296", "-1", "12x", "0x10"}) {
            SCOPED_TRACE(std::string(key) + " = \"" + value + "\"");
            const std::string override =
                *value ? R"({")" + std::string(key) + R"(": ")" + value + R"("})" : std::string("{}");
            std::string settings = shipped;
            if (!*value) {
                // Leave the key out.
                const std::size_t at = settings.find("\"" + std::string(key) + "\"");
                ASSERT_NE(at, std::string::npos);
                // Removes the text from the key through its line break, so each setting has to
                // stand on a line of its own.
                settings.erase(at, settings.find('\n', at) - at + 1);
            }
            ASSERT_TRUE(engine::AppSettings::LoadFromText(settings, override));
            try {
                PlayerDataRegistration::Register();
                ADD_FAILURE() << "accepted";
            } catch (const ItemCheckSettingsError& e) {
                EXPECT_NE(std::string(e.what()).find(key), std::string::npos) << e.what();
                if (*value) {
                    EXPECT_EQ(std::string(e.what()).find(value), std::string::npos) << e.what();
                }
            }
            // Reading the settings throws before Configure or Join runs. Nothing is left
            // installed, so the next round can call Register again.
            EXPECT_FALSE(ItemCheckSettings::IsConfigured());
        }
    }
}

}  // namespace
