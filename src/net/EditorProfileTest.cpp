/*
 * Checks the switches from both sides: through EditorProfile's own getters and as the raw integers
 * in the preference store. It then covers how the switches combine in UseMock, and reads the
 * login's canned reply into its response record. The tests count on the engine fixture to start
 * them with no stored switches.
 */
#include "net/EditorProfile.h"

#if defined(GAME_DEVELOPER_BUILD)

#include <gtest/gtest.h>

#include "engine/platform/Preferences.h"
#include "engine/testing/EngineFixture.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/NetworkSchemaResolver.h"

namespace Tarka::Network {
namespace {

using EditorProfileTest = engine::testing::EngineFixture;

TEST_F(EditorProfileTest, EverySwitchReadsOffWithoutAStoredPreference) {
    EXPECT_FALSE(EditorProfile::EnableLocal());
    EXPECT_FALSE(EditorProfile::EnableMock());
    EXPECT_FALSE(EditorProfile::SelectMockApi());
    // AccountLogin does have a canned reply, so it is the unset switch that makes this false.
    EXPECT_FALSE(EditorProfile::EnableMockApi(ApiName::AccountLogin));
    EXPECT_FALSE(EditorProfile::UseMock(ApiName::AccountLogin));
}

TEST_F(EditorProfileTest, SwitchesAreStoredAsOneOrZeroUnderTheirKeys) {
    EditorProfile::SetEnableLocal(true);
    EditorProfile::SetEnableMock(true);
    EditorProfile::SetSelectMockApi(true);
    EditorProfile::SetEnableMockApi(ApiName::AccountLogin, true);
    // The default of -1 is a value the setters do not write, so a key that was never stored cannot
    // pass for a 0 or a 1.
    EXPECT_EQ(engine::Preferences::GetInt("tarka_enable_local", -1), 1);
    EXPECT_EQ(engine::Preferences::GetInt("tarka_use_mock", -1), 1);
    EXPECT_EQ(engine::Preferences::GetInt("tarka_use_mock_select", -1), 1);
    EXPECT_EQ(engine::Preferences::GetInt("tarka_use_mock_AccountLogin", -1), 1);
    EXPECT_TRUE(EditorProfile::EnableLocal());

    // Switching off writes 0 and keeps the key; had the key been removed, the next line would read
    // -1.
    EditorProfile::SetEnableLocal(false);
    EXPECT_EQ(engine::Preferences::GetInt("tarka_enable_local", -1), 0);
    EXPECT_FALSE(EditorProfile::EnableLocal());

    // Another value than 1 is not on.
    engine::Preferences::SetInt("tarka_use_mock", 2);
    EXPECT_FALSE(EditorProfile::EnableMock());
}

TEST_F(EditorProfileTest, AnEndpointWithoutACannedReplyIsNeverMocked) {
    // The switch itself is stored, as the next line shows, and the missing canned reply alone
    // keeps the endpoint off.
    EditorProfile::SetEnableMockApi(ApiName::ShopBuy, true);
    EXPECT_EQ(engine::Preferences::GetInt("tarka_use_mock_ShopBuy", -1), 1);
    EXPECT_FALSE(EditorProfile::EnableMockApi(ApiName::ShopBuy));
    EXPECT_THROW(EditorProfile::MockResponseJson(ApiName::ShopBuy), std::out_of_range);
}

TEST_F(EditorProfileTest, UseMockNeedsTheMainSwitchAndWhenSelectingTheEndpointsToo) {
    struct Case {
        bool mock, select, api;
        bool expected;
    };
    // With the main switch off the other two do not matter, as in the second row. The third row
    // has the endpoint's switch off and is still mocked, because selecting is off.
    const Case cases[] = {
        {false, false, false, false}, {false, true, true, false}, {true, false, false, true},
        {true, true, false, false},   {true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mock << c.select << c.api);
        // All three switches are written for each row, so nothing carries over from the row
        // before.
        EditorProfile::SetEnableMock(c.mock);
        EditorProfile::SetSelectMockApi(c.select);
        EditorProfile::SetEnableMockApi(ApiName::AccountLogin, c.api);
        EXPECT_EQ(EditorProfile::UseMock(ApiName::AccountLogin), c.expected);
    }
}

TEST_F(EditorProfileTest, TheLoginsCannedReplyHoldsAThousandFreeRubiesAndNoAssets) {
    // The reply is read with the default serializer options, so the resolver that knows the
    // network records has to be installed first.
    engine::codec::SerializerOptions::SetDefault(std::make_shared<engine::codec::SerializerOptions>(
        MessagePack::Resolvers::NetworkSchemaResolver::Instance()));
    auto reply = EditorProfile::GetMockResponse<Tarka::Response::AccountLogin>(ApiName::AccountLogin);
    // Put back before the assertions, since a failing ASSERT leaves the test at once and would
    // otherwise leave the resolver in place for later tests.
    engine::codec::SerializerOptions::ResetDefault();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->user_id, 0);
    EXPECT_FALSE(reply->password.has_value());
    ASSERT_TRUE(reply->virtual_currency);
    EXPECT_EQ(reply->virtual_currency->free_amount, 1000);
    EXPECT_EQ(reply->virtual_currency->paid_amount, 0);
    ASSERT_TRUE(reply->asset);
    // The list is present but empty, which differs from null, the state of the password that the
    // reply leaves out.
    ASSERT_TRUE(reply->asset->values.has_value());
    EXPECT_TRUE(reply->asset->values->empty());
    EXPECT_EQ(reply->asset->updated_at, 0);
}

}  // namespace
}  // namespace Tarka::Network

#endif
