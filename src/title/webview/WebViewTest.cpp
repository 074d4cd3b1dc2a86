/*
 * Drives a web view window on the test's window stack through opening, following links, moving in
 * the history and closing. A test opens the window with the fixture's Open, runs frames so that
 * loading, closing and destruction can take place, then reads the page's address, the stack and
 * the addresses handed to the system opener. The opener's list is shared between tests, so SetUp
 * empties it.
 */
#include "title/webview/WebView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/stack/GlobalCanvas.h"
#include "engine/platform/Log.h"
#include "engine/platform/UrlOpener.h"
#include "title/testing/TitleFixture.h"

namespace {

using Nimbel::UI::GlobalCanvas;

// The trusted page the tests start from, except where a case needs its first page refused.
constexpr const char* kNews = "https://notice.game.invalid/en/news.html";

class WebViewTest : public title_testing::TitleFixture {
protected:
    void SetUp() override {
        TitleFixture::SetUp();
        engine::UrlOpener::Reset();
    }
    WebView& Open(const std::string& url, const std::string& titleKey = "ui_title_news") {
        // The returned reference is good only while the window lives, so a test that looks at the
        // window after a close keeps an engine::Ref beside it.
        WebView& window = Stack().PushPrefab<WebView>(GlobalCanvas::Prefabs().WebView);
        window.Open(titleKey, url);
        return window;
    }
    static bool Closed() { return Stack().Empty(); }
};

TEST_F(WebViewTest, ATrustedPageLoadsAfterTheCacheIsClearedAndEveryOpeningStartsAfresh) {
    // The second round shows that the first leaves nothing behind: the new window again counts one
    // cache clearing and starts on the news page, although the first ended on another site.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        WebView& window = Open(kNews);
        engine::Ref<WebView> handle(window);
        RunFrames(2);
        ASSERT_TRUE(handle);
        EXPECT_EQ(window.GetParts().title->GetText(), "News");
        EXPECT_EQ(window.Page().CacheClearCount(), 1) << "each window clears the cache as it opens";
        EXPECT_EQ(window.Page().CurrentUrl(), kNews);
        EXPECT_TRUE(window.Page().IsVisible());
        // Port 443 is the https default, so spelling it out leaves the origin the same, and the
        // page's address keeps it as written.
        window.Page().FollowLink("https://publisher.invalid:443/terms/");
        RunFrames(1);
        EXPECT_EQ(window.Page().CurrentUrl(), "https://publisher.invalid:443/terms/")
            << "the same site and port";
        EXPECT_FALSE(Closed());
        window.OnClose();
        RunFrames(2);
        EXPECT_FALSE(handle) << "popped and destroyed";
    }
    EXPECT_TRUE(engine::UrlOpener::Opened().empty());
}

TEST_F(WebViewTest, AnUntrustedFirstPageOrLinkClosesTheWindowAndOnlyWebAndStoreAddressesLeaveTheApp) {
    // The url is the first page or, with asLink set, a link followed from the trusted news page;
    // opensOutside tells whether the system opener must receive it.
    struct Case {
        const char* url;
        bool asLink;
        bool opensOutside;
    };
    const Case cases[] = {
        {"https://trusted.example.evil.test/", false, true},
        {"https://notice.game.invalid.evil.test/en/news.html", true, true},
        {"https://notice.game.invalid:8443/en/news.html", true, true},
        {"http://notice.game.invalid/en/news.html", false, true},
        {"https://user@notice.game.invalid/", true, true},
        {"market://details?id=com.example", true, true},
        {"javascript:alert(1)", true, false},
        {"file:///etc/passwd", false, false},
        {"intent://scan/#Intent;scheme=zxing;end", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        engine::UrlOpener::Reset();
        WebView& window = Open(c.asLink ? kNews : c.url);
        // Taken right after opening, since a refused page may take the window away during the
        // frames that follow.
        engine::Ref<WebView> handle(window);
        RunFrames(1);
        if (c.asLink) {
            ASSERT_FALSE(Closed());
            window.Page().FollowLink(c.url);
            RunFrames(1);
        }
        EXPECT_TRUE(Closed());
        // By now the window is off the stack but may or may not be destroyed, so its page is read
        // only while the Ref still holds.
        if (handle) {
            EXPECT_NE(window.Page().CurrentUrl(), c.url) << "a refused page never shows";
            EXPECT_FALSE(window.Page().IsVisible());
        }
        // Comparing the whole list also catches an address that was opened twice, or one that
        // should have been dropped.
        const std::vector<std::string> opened =
            c.opensOutside ? std::vector<std::string>{c.url} : std::vector<std::string>{};
        EXPECT_EQ(engine::UrlOpener::Opened(), opened);
        RunFrames(1);
        EXPECT_FALSE(handle);
    }
}

TEST_F(WebViewTest, TheLoggedFirstPageStaysOnOneLineAndAControlCharacterInAHostOpensNothing) {
    engine::LogCapture log;
    // The query holds a line break followed by text that looks like a log entry of its own. The
    // log must show the break as the visible characters \x0d\x0a and double the real backslash, so
    // that the two stay distinguishable.
    WebView& window = Open(std::string(kNews) + "?a=\r\n[error] forged\\x");
    RunFrames(1);
    bool logged = false;
    for (const engine::LogLine& line : log.Lines()) {
        EXPECT_EQ(line.message.find_first_of("\r\n"), std::string::npos) << line.message;
        logged = logged ||
                 line.message == std::string("Webview open ") + kNews + "?a=\\x0d\\x0a[error] forged\\\\x";
    }
    EXPECT_TRUE(logged);

    // The line break stands in the host, so the link is neither trusted nor fit for the system
    // opener: the window closes and nothing opens.
    window.Page().FollowLink("https://evil.test\n.example/");
    RunFrames(1);
    EXPECT_TRUE(Closed());
    EXPECT_TRUE(engine::UrlOpener::Opened().empty());
}

TEST_F(WebViewTest, EveryWayOfClosingClosesTheWindowOnce) {
    const std::pair<const char*, std::function<void(WebView&)>> ways[] = {
        {"close button", [this](WebView&) { EXPECT_TRUE(Tap("WebView", "Close")); }},
        {"tap outside the page",
         [this](WebView&) {
             _input.Tap({40, 540});
         }},
        {"back key", [this](WebView&) { PressBack(); }},
        {"the page's own close request", [](WebView& window) { window.Page().RequestClose(); }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        // A window below the web view shows that the close pops the web view alone.
        GlobalCanvas::ShowMessage("under", "under", nullptr);
        FinishAnimations();
        WebView& window = Open(kNews);
        engine::Ref<WebView> handle(window);
        RunFrames(2);
        ASSERT_EQ(Stack().Count(), 2);
        close(window);
        RunFrames(2);
        EXPECT_FALSE(handle);
        // One window left, with the message on top, rules out both a close that did nothing (2)
        // and one that popped twice (0).
        EXPECT_EQ(Stack().Count(), 1);
        EXPECT_EQ(TopBody(), "under");
        // Otherwise the message would stay below the next round's windows and raise their count to
        // 3.
        Stack().Clear();
        RunFrames(1);
    }
}

TEST_F(WebViewTest, HistoryMovesOnlyWhereThereIsAPage) {
    WebView& window = Open(kNews);
    RunFrames(1);
    // There is no earlier page yet, so going back must leave the news page in place.
    window.OnGoBack();
    EXPECT_EQ(window.Page().CurrentUrl(), kNews);
    window.Page().FollowLink("https://maker.invalid/about");
    RunFrames(1);
    window.OnGoBack();
    EXPECT_EQ(window.Page().CurrentUrl(), kNews);
    // The first call returns to the about page; the second finds nothing ahead and must leave it
    // there.
    window.OnGoForward();
    window.OnGoForward();
    EXPECT_EQ(window.Page().CurrentUrl(), "https://maker.invalid/about");
}

}  // namespace
