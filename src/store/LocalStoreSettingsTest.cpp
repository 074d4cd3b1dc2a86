/*
 * Checks that the application's own settings give a key with which the store reads back what it
 * wrote, and that FromAppSettings turns down missing or malformed keys. The rejection test builds
 * a settings text for each case from a table of good values, puts one bad value in or leaves one
 * key out, and loads it in place of the fixture's settings. The error must name the key at fault
 * and must not repeat its value.
 */
#include "store/LocalStoreSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/AppSettings.h"
#include "engine/platform/Platform.h"
#include "store/LocalData.h"
#include "store/SettingSave.h"
#include "store/StoreFixture.h"

namespace {

using Nimbel::LocalData;
using Nimbel::LocalStoreSettings;
using Nimbel::LocalStoreSettingsError;

class LocalStoreSettingsTest : public store_testing::StoreFixture {};

TEST_F(LocalStoreSettingsTest, TheShippedSettingsHoldAKeyThatReadsBackWhatItWrote) {
    ASSERT_TRUE(engine::AppSettings::Load());
    LocalData::Configure(LocalStoreSettings::FromAppSettings());
    // The volumes differ from a new record's 100 and 100, so a load that fell back to a new record
    // would not pass.
    ASSERT_TRUE(LocalData::Save(SettingSave{40, 60}, "us.pbs"));
    EXPECT_EQ(LocalData::Load<SettingSave>("us.pbs"), (SettingSave{40, 60}));
}

TEST_F(LocalStoreSettingsTest, MissingOrMalformedKeysAreNamedWithoutTheirValues) {
    const std::string table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    struct Case {
        std::string key;
        std::string value;  // empty: the key is left out
    };
    // Each case breaks one rule. The four table cases are an absent key, 61 characters, 63
    // characters, and 62 characters with a space at the end; 18446744073709551616 is one above the
    // largest unsigned 64-bit value, and position 16 is one past the end of a 16-byte block.
    const std::vector<Case> cases = {
        {std::string(LocalStoreSettings::TableKey), ""},
        {std::string(LocalStoreSettings::TableKey), table.substr(1)},
        {std::string(LocalStoreSettings::TableKey), table + "Q"},
        {std::string(LocalStoreSettings::TableKey),
         "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz012345678 "},
        {std::string(LocalStoreSettings::MultiplierKey), ""},
        {std::string(LocalStoreSettings::MultiplierKey), "-17"},
        {std::string(LocalStoreSettings::MultiplierKey), "123456789abc"},
        {std::string(LocalStoreSettings::MultiplierKey), "18446744073709551616"},
        {std::string(LocalStoreSettings::XorKey), " 77"},
        {std::string(LocalStoreSettings::ExchangePositionsKey), "3,7,9"},
        {std::string(LocalStoreSettings::ExchangePositionsKey), "3,7,9,11,13"},
        {std::string(LocalStoreSettings::ExchangePositionsKey), "3,7,9,16"},
        {std::string(LocalStoreSettings::ExchangePositionsKey), "3,7,7,9"},
        {std::string(LocalStoreSettings::ExchangePositionsKey), "3,7,,9"},
        {std::string(LocalStoreSettings::ExchangePositionsKey), "3,7,9,-1"},
        {std::string(LocalStoreSettings::MaxFileBytesKey), ""},
        {std::string(LocalStoreSettings::MaxFileBytesKey), "0"},
        {std::string(LocalStoreSettings::MaxFileBytesKey), "-1"},
        {std::string(LocalStoreSettings::MaxFileBytesKey), "16 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " = \"" + c.value + "\"");
        std::string text = "{";
        const std::pair<std::string_view, std::string> good[] = {
            {LocalStoreSettings::TableKey, table},
            {LocalStoreSettings::MultiplierKey, "6364136223846793005"},
            {LocalStoreSettings::XorKey, "1442695040888963407"},
            {LocalStoreSettings::ExchangePositionsKey, "0,5,10,15"},
            {LocalStoreSettings::MaxFileBytesKey, "16777216"},
        };
        for (const auto& [key, value] : good) {
            if (key == c.key && c.value.empty()) continue;
            // A comma goes in only once something follows the brace; the table key, first in the
            // list, is itself left out in one case.
            if (text.size() > 1) text += ",";
            text += "\"" + std::string(key) + "\":\"" + (key == c.key ? c.value : value) + "\"";
        }
        text += "}";
        ASSERT_TRUE(engine::AppSettings::LoadFromText(text));
        try {
            LocalStoreSettings::FromAppSettings();
            // A non-fatal failure, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const LocalStoreSettingsError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.key), std::string::npos) << message;
            // An empty string is found in any message at position 0, so the check below would fail
            // for the left-out keys.
            if (!c.value.empty()) {
                EXPECT_EQ(message.find(c.value), std::string::npos) << message;
            }
        }
    }
}

}  // namespace
