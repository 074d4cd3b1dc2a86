/*
 * Loads invented settings into AppSettings and Device, lets AppEnvironment derive its addresses
 * from them, and compares each address as whole text. Tests that need a full set go through Load,
 * which fills both sources before LoadFromSettings reads them. The notice and asset bases are its
 * parameters because the slash at their join is what varies between tests.
 */
#include "net/AppEnvironment.h"

#include <gtest/gtest.h>

#include "engine/platform/AppSettings.h"
#include "engine/platform/Device.h"

namespace Tarka::Network {
namespace {

class AppEnvironmentTest : public ::testing::Test {
protected:
    // AppSettings and Device are reached through static calls, so values left here would carry
    // into the next test. AppEnvironment is not reset, so a test that reads an address has to load
    // first.
    void TearDown() override {
        engine::AppSettings::Reset();
        engine::Device::Reset();
    }

    // A failed ASSERT_TRUE leaves only this helper, not the test that called it, so the
    // comparisons after it still run and fail as well.
    static void Load(const std::string& notice, const std::string& asset) {
        // Both arguments are spliced into the JSON text unescaped, so neither may hold a quote or
        // a backslash.
        ASSERT_TRUE(engine::AppSettings::LoadFromText(R"({"api_domain": "https://api.example.test",
            "notice_domain": ")" + notice + R"(", "asset_domain": ")" +
                                                      asset + R"(",
            "terms_of_use_url": "https://publisher.example.test/terms",
            "privacy_policy_url_ja": "https://publisher.example.test/ja/privacy",
            "privacy_policy_url_other": "https://publisher.example.test/en/privacy"})"));
        engine::Device::SetAppIdentifier("com.example.hidden");
        AppEnvironment::LoadFromSettings();
    }
};

TEST_F(AppEnvironmentTest, JoinAddsOneSlashUnlessTheLeftPartEndsWithOne) {
    EXPECT_EQ(AppEnvironment::Join("https://a.test", "x"), "https://a.test/x");
    EXPECT_EQ(AppEnvironment::Join("https://a.test/", "x"), "https://a.test/x");
    EXPECT_EQ(AppEnvironment::Join("https://a.test/asset/", "production"), "https://a.test/asset/production");
}

TEST_F(AppEnvironmentTest, RootsAndPagesAreBuiltFromTheSettings) {
    // Only the asset base ends in a slash, so one load covers both kinds of join.
    Load("https://notice.example.test", "https://cdn.example.test/asset/");
    EXPECT_EQ(AppEnvironment::BuildEnvironment(), "production");
    EXPECT_EQ(AppEnvironment::ApiDomain(), "https://api.example.test");
    EXPECT_EQ(AppEnvironment::GetApiRoot(), "https://api.example.test");
    EXPECT_EQ(AppEnvironment::NoticeRoot(), "https://notice.example.test/production");
    EXPECT_EQ(AppEnvironment::MaintenanceRoot(), "https://notice.example.test/production/maintenance.txt");
    EXPECT_EQ(AppEnvironment::AssetRoot(), "https://cdn.example.test/asset/production/android");
    EXPECT_EQ(AppEnvironment::StoreRoot(), "market://details?id=com.example.hidden");

    const std::string root = "https://notice.example.test/production";
    EXPECT_EQ(AppEnvironment::LocalizedHelp("en"), root + "/en/support/index.html");
    EXPECT_EQ(AppEnvironment::LocalizedNotice("ja"), root + "/ja/notice/index.html");
    EXPECT_EQ(AppEnvironment::LocalizedCustomerSupport("en"), root + "/en/support/enquiries.html");
    EXPECT_EQ(AppEnvironment::LocalizedDeviceChangeGuide("en"), root + "/en/notice/migration/index.html");
    // Licenses takes no language; its page is expected under "ja" whatever language the other
    // pages are asked for in.
    EXPECT_EQ(AppEnvironment::Licenses(), root + "/ja/notice/rightnotation/index.html");

    // These pages come from the settings unchanged, with no "production" part. "ja" has a page of
    // its own, and "en" gets the "other" one.
    EXPECT_EQ(AppEnvironment::TermOfUse(), "https://publisher.example.test/terms");
    EXPECT_EQ(AppEnvironment::LocalizePrivacyPolicy("ja"), "https://publisher.example.test/ja/privacy");
    EXPECT_EQ(AppEnvironment::LocalizePrivacyPolicy("en"), "https://publisher.example.test/en/privacy");
}

TEST_F(AppEnvironmentTest, ANoticeBaseWithATrailingSlashGetsNoSecondOne) {
    // The slashes are the other way round from the test above, yet the results must be the same.
    Load("https://notice.example.test/", "https://cdn.example.test/asset");
    EXPECT_EQ(AppEnvironment::MaintenanceRoot(), "https://notice.example.test/production/maintenance.txt");
    EXPECT_EQ(AppEnvironment::AssetRoot(), "https://cdn.example.test/asset/production/android");
}

TEST_F(AppEnvironmentTest, AMissingSettingIsReportedByName) {
    // The text parses, so the error has to come from LoadFromSettings and not from reading the
    // JSON.
    ASSERT_TRUE(engine::AppSettings::LoadFromText(R"({"api_domain": "https://api.example.test"})"));
    try {
        AppEnvironment::LoadFromSettings();
        FAIL() << "expected AppSettingsError";
    } catch (const engine::AppSettingsError& error) {
        EXPECT_NE(std::string(error.what()).find("notice_domain"), std::string::npos);
    }
}

}  // namespace
}  // namespace Tarka::Network
