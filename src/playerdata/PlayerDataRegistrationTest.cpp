#include "playerdata/PlayerDataRegistration.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/platform/AppSettings.h"
#include "engine/testing/EngineFixture.h"
#include "playerdata/DroppedRubySave.h"
#include "playerdata/ItemCheckSettings.h"
#include "playerdata/ManagedItem.h"
#include "playerdata/StaminaSave.h"
#include "playerdata/testing/PlayerDataFixture.h"
#include "store/LocalData.h"
#include "store/LocalStoreSettings.h"
#include "store/ResolverChain.h"

namespace {

class PlayerDataRegistrationTest : public engine::testing::EngineFixture {
protected:
    void TearDown() override {
        PlayerDataRegistration::Reset();
        Nimbel::ResolverChain::Reset();
        Nimbel::LocalData::ResetConfiguration();
        engine::AppSettings::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(PlayerDataRegistrationTest, WithTheShippedSettingsTheRecordsSaveAndReadBack) {
    ASSERT_TRUE(engine::AppSettings::Load());
    Nimbel::LocalData::Configure(Nimbel::LocalStoreSettings::FromAppSettings());
    PlayerDataRegistration::Register();
    Nimbel::ResolverChain::InstallDefaultOptions();
    EXPECT_THROW(PlayerDataRegistration::Register(), std::logic_error);

    auto queue = std::make_shared<DroppedRubySave>();
    queue->AddDrop(30, 7, 1704060000);
    ASSERT_TRUE(Nimbel::LocalData::Save(queue, "us.pbs"));
    const auto read = Nimbel::LocalData::Load<std::shared_ptr<DroppedRubySave>>("us.pbs");
    ASSERT_EQ(read->Count(), 1);
    EXPECT_TRUE(read->items[0].Validate());

    auto hearts = std::make_shared<StaminaSave>(StaminaSave::Create(5, 1800));
    hearts->Consume(2);
    ASSERT_TRUE(Nimbel::LocalData::Save(hearts, "us.pbs"));
    EXPECT_EQ(Nimbel::LocalData::Load<std::shared_ptr<StaminaSave>>("us.pbs")->CalcCurrentStamina(), 3);
}

TEST_F(PlayerDataRegistrationTest, AMissingOrMalformedCheckSettingIsNamedWithoutItsValue) {
    for (std::string_view key :
         {ItemCheckSettings::HeartAddendKey, ItemCheckSettings::HeartMultiplierKey,
          ItemCheckSettings::RubyAmountMultiplierKey, ItemCheckSettings::RubyDropGroupMultiplierKey,
          ItemCheckSettings::RubySeedKey}) {
        for (const char* value : {"", "4294967296", "-1", "12x", "0x10"}) {
            SCOPED_TRACE(std::string(key) + " = \"" + value + "\"");
            const std::string override =
                *value ? R"({")" + std::string(key) + R"(": ")" + value + R"("})" : std::string("{}");
            std::string settings(playerdata_testing::TestSettings);
            if (!*value) {
                // Leave the key out.
                const std::size_t at = settings.find("\"" + std::string(key) + "\"");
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
            EXPECT_FALSE(ItemCheckSettings::IsConfigured());
        }
    }
}

}  // namespace
