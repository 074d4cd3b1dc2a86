/*
 * Checks which addresses count as trusted, which may go to the system opener, and how the list of
 * trusted sites is read from the settings. The fixture installs three known sites before each of
 * its tests and empties the list afterwards, because the list is static and shared by the whole
 * process. The last test stands outside the fixture: it loads the shipped settings and so puts the
 * platform, the site list and the ad unit ids back itself.
 */
#include "title/webview/WebViewSites.h"

#include <gtest/gtest.h>

#include "engine/platform/AppSettings.h"
#include "engine/platform/Platform.h"
#include "title/ads/AdUnit.h"

namespace {

class WebViewSitesTest : public ::testing::Test {
protected:
    void SetUp() override {
        WebViewSites::SetAllowedSites({"https://trusted.example/", "https://notice.game.invalid",
                                       "https://publisher.invalid:8443/terms/"});
    }
    void TearDown() override {
        WebViewSites::SetAllowedSites({});
        engine::ResetPlatform();
    }
};

TEST_F(WebViewSitesTest, OnlyHttpsPagesOfATrustedHostAndPortAreAllowed) {
    const std::pair<const char*, bool> cases[] = {
        {"https://trusted.example/", true},
        {"https://trusted.example", true},
        {"https://TRUSTED.example/news/index.html?x=1#top", true},
        {"HTTPS://trusted.example:443/", true},
        {"https://notice.game.invalid/production/ja/notice/index.html", true},
        {"https://publisher.invalid:8443/other/", true},
        {"https://publisher.invalid/terms/", false},  // another port
        {"https://trusted.example:444/", false},
        {"http://trusted.example/", false},
        {"https://trusted.example.evil.test/", false},
        {"https://evil.test/https://trusted.example/", false},
        {"https://trusted.example@evil.test/", false},
        {"https://evil.test\\@trusted.example/", false},
        {"https://trusted.example\\.evil.test/", false},
        {"https://trusted%2eexample/", false},
        {"https://trusted.example./", false},
        {"https://trusted.example:/", true},
        {"https://trusted.example:99999/", false},
        {"https://trusted.example:+443/", false},
        {"https:trusted.example/", false},
        {"javascript:alert(1)", false},
        {"intent://trusted.example/", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases) {
        SCOPED_TRACE(url);
        EXPECT_EQ(WebViewSites::IsAllowed(url), allowed);
    }
}

TEST_F(WebViewSitesTest, OnlyWebAndStoreAddressesMayLeaveForTheSystemOpener) {
    // No site list applies here, so even evil.test may open; the scheme decides, in upper or lower
    // case.
    const std::pair<const char*, bool> cases[] = {
        {"https://evil.test/", true},
        {"http://evil.test/", true},
        {"market://details?id=app", true},
        {"MARKET://details?id=app", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://scan/#Intent;end", false},
        {"tel:123", false},
        {"no scheme", false},
        {"", false},
        // A control character in the host: system openers do not all read such an address alike.
        {"https://evil.test\r\n.example/", false},
        {"http://\tevil.test/", false},
        {"https:\n//evil.test/", false},
        {"https://evil.test:80\x7f/", false},
        {"market://det\x01ails?id=app", false},
        // Elsewhere the page reads it.
        {"https://evil.test/a\nb?c=\r#\t", true},
    };
    for (const auto& [url, outside] : cases) {
        SCOPED_TRACE(url);
        EXPECT_EQ(WebViewSites::MayOpenOutside(url), outside);
    }
}

TEST_F(WebViewSitesTest, TheTrustedSitesComeFromTheSettings) {
    // Blanks surround the first address, so reading the setting has to cope with them.
    ASSERT_TRUE(engine::AppSettings::LoadFromText(
        R"({"web_view_allowed_sites": " https://a.test/ , https://b.test:8443,http://plain.test/"})"));
    WebViewSites::LoadFromSettings();
    EXPECT_TRUE(WebViewSites::IsAllowed("https://a.test/x"));
    EXPECT_TRUE(WebViewSites::IsAllowed("https://b.test:8443/"));
    // Loading replaces the fixture's list instead of adding to it.
    EXPECT_FALSE(WebViewSites::IsAllowed("https://trusted.example/"));
    EXPECT_FALSE(WebViewSites::IsAllowed("https://plain.test/")) << "a plain http site trusts nothing";
}

}  // namespace

namespace {

// The shipped settings carry what the web view and the adverts read at start-up.
TEST(ShippedTitleSettingsTest, TrustTheNoticeServerAndNameEveryAdUnit) {
    engine::ResetPlatform();
    ASSERT_TRUE(engine::AppSettings::Load());
    WebViewSites::LoadFromSettings();
    // The setting must carry its scheme: a bare host name followed by "/production/" would not be
    // trusted.
    EXPECT_TRUE(WebViewSites::IsAllowed(engine::AppSettings::GetString("notice_domain") + "/production/"));
    EXPECT_TRUE(WebViewSites::IsAllowed(engine::AppSettings::GetString("terms_of_use_url")));
    AdUnit::LoadFromSettings();
    // The bound is written out, so an advert type numbered 5 would stay unchecked until it is
    // raised.
    for (int32_t type = 0; type <= 4; ++type)
        EXPECT_FALSE(AdUnit::GetAdUnitId(static_cast<AdUnit::Type>(type)).empty()) << type;
    EXPECT_TRUE(engine::AppSettings::HasKey("attribution_key"));
    // Both tables are static and would otherwise carry over into later tests of the same process.
    WebViewSites::SetAllowedSites({});
    AdUnit::SetIds({});
    engine::ResetPlatform();
}

}  // namespace
