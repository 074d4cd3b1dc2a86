#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/CommonPopup.h"
#include "app/stack/GlobalCanvas.h"
#include "engine/platform/UrlOpener.h"
#include "masterdata/MasterData.h"
#include "net/AppEnvironment.h"
#include "playerdata/PlayerDataServices.h"
#include "playerdata/UserManager.h"
#include "store/LocalData.h"
#include "store/SaveName.h"
#include "title/migration/MigrationCodeInputDialog.h"
#include "title/support/OptionPresenter.h"
#include "title/support/SupportMenuModel.h"
#include "title/support/SupportMenuPresenter.h"
#include "title/testing/TitleFixture.h"
#include "title/webview/WebView.h"

namespace {

using Nimbel::UI::GlobalCanvas;
using Tarka::Network::AppEnvironment;
using Tarka::Setting::MasterData;

class SupportMenuTest : public title_testing::TitleFixture, public IDownloadedBundles {
protected:
    void SetUp() override {
        TitleFixture::SetUp();
        engine::UrlOpener::Reset();
        // Registered after the base set-up has composed the game, so that a clear reaches this
        // object and its counter.
        PlayerDataServices::DownloadedBundles.Set(*this);
        // Zero is what a cleared cache leaves behind, so the starting stamp must be something else
        // for a reset to show.
        MasterData::Instance().SetUpdatedAt(1700000000);
        ASSERT_TRUE(MasterData::Instance().Save().Ok());
        ASSERT_TRUE(UserManager::Instance().AssetBundle->Save().Ok());
        // Without a stored file here, the later checks that it is gone would pass although nothing
        // had been deleted.
        ASSERT_TRUE(Nimbel::LocalData::Exist(SaveName::AssetBundle));
    }
    // The title's support button.
    SupportMenuPresenter& OpenMenu() {
        auto& menu = Stack().PushPrefab<SupportMenuPresenter>(GlobalCanvas::Prefabs().SupportMenuDialog);
        // Show only starts the animation; it is finished here so that callers can tap at once.
        menu.Show();
        FinishAnimations();
        return menu;
    }
    // Drops the instance first, so the stamp comes from storage and not from memory. A test that
    // also wants the value in memory must read it before calling this.
    static int32_t StoredStamp() {
        MasterData::ResetInstance();
        return MasterData::Instance().UpdatedAt();
    }

    // Counts the emptyings of the device's bundle cache.
    void Clear() override { ++bundleCacheClears; }

    // Starts at zero in each test, since the test framework builds a new fixture object for every
    // one.
    int bundleCacheClears = 0;
};

// Calls the model directly, with no menu or popup. The second round runs on a state that is
// already cleared and must end the same way, with the bundle cache emptied again: the count is 1
// after the first round and 2 after the second.
TEST_F(SupportMenuTest, ClearingTheCacheResetsTheStampAndForgetsEveryBundleAndDoingItTwiceIsHarmless) {
    // Keeping the old save alive stops its address from being reused, so a different pointer below
    // really means a new object.
    const std::shared_ptr<AssetBundleSave> before = UserManager::Instance().AssetBundle;
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        SupportMenuModel::ClearCache();
        // Memory is read before storage, because StoredStamp replaces the instance.
        EXPECT_EQ(MasterData::Instance().UpdatedAt(), 0);
        EXPECT_EQ(StoredStamp(), 0) << "written to mst.pbs";
        EXPECT_FALSE(Nimbel::LocalData::Exist(SaveName::AssetBundle));
        const auto& fresh = *UserManager::Instance().AssetBundle;
        EXPECT_NE(&fresh, before.get());
        EXPECT_TRUE(fresh.DownloadedAssets().empty());
        EXPECT_TRUE(fresh.NewManifests().empty());
        EXPECT_EQ(fresh.UpdatedAt(), 0);
        EXPECT_EQ(bundleCacheClears, round);
    }
}

// The refusals come first and OK last on the same menu, which also shows that a refused popup
// leaves the entry usable.
TEST_F(SupportMenuTest, TheCacheEntryAsksFirstAndOnlyOkClears) {
    OpenMenu();
    // Compared by pointer below: after a refusal it must be the very same save, not merely an
    // equal one.
    const std::shared_ptr<AssetBundleSave> before = UserManager::Instance().AssetBundle;
    // Cancel, then the back key on the popup: nothing changes and the menu stays.
    for (const char* answer : {"Cancel", "Back"}) {
        SCOPED_TRACE(answer);
        ASSERT_TRUE(Tap("SupportMenuDialog", "ClearCache"));
        FinishAnimations();
        auto* popup = Top<CommonPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetParts().title->GetText(), "Clear the cache");
        EXPECT_EQ(TopBody(), TextManager::Get("ui_title_cache_body"));
        if (std::string(answer) == "Back") {
            PressBack();
        } else {
            ASSERT_TRUE(_input.ClickButton(WindowPath("CommonPopup") + "/Container/Cancel"));
        }
        FinishAnimations();
        RunFrames(2);
        ASSERT_NE(Top<SupportMenuPresenter>(), nullptr) << "the back key went to the popup, not the menu";
        EXPECT_EQ(StoredStamp(), 1700000000);
        EXPECT_TRUE(Nimbel::LocalData::Exist(SaveName::AssetBundle));
        EXPECT_EQ(UserManager::Instance().AssetBundle, before);
        EXPECT_EQ(bundleCacheClears, 0);
    }
    ASSERT_TRUE(Tap("SupportMenuDialog", "ClearCache"));
    FinishAnimations();
    ASSERT_TRUE(_input.ClickButton(WindowPath("CommonPopup") + "/Container/Ok"));
    FinishAnimations();
    RunFrames(2);
    EXPECT_EQ(StoredStamp(), 0);
    EXPECT_FALSE(Nimbel::LocalData::Exist(SaveName::AssetBundle));
    EXPECT_EQ(bundleCacheClears, 1);
    EXPECT_NE(Top<SupportMenuPresenter>(), nullptr) << "no message follows and the menu stays open";
    // One window means the menu alone: the popup has gone and nothing took its place.
    EXPECT_EQ(Stack().Count(), 1);
}

// One menu serves all rows, so each row has to leave it alone on the stack again; otherwise the
// next row's count of 2 fails.
TEST_F(SupportMenuTest, EachEntryOpensItsPageOrDialogOverTheMenu) {
    struct Case {
        const char* button;
        // What stands on top of the menu afterwards; checked by the case.
        std::function<void()> check;
        // For the pages of the system browser: how the address opened after the popup's OK begins.
        std::string openedOutside;
    };
    // Outside addresses are compared by their start only. For Contact that start reaches through
    // "?user_id=-1", and whatever follows is left open.
    const Case cases[] = {
        {"News",
         [] {
             auto* page = Top<WebView>();
             ASSERT_NE(page, nullptr);
             EXPECT_EQ(page->GetParts().title->GetText(), "News");
             EXPECT_EQ(page->Page().LoadRequests(),
                       std::vector<std::string>{AppEnvironment::LocalizedNotice("en")});
         },
         ""},
        {"Right",
         [] {
             auto* page = Top<WebView>();
             ASSERT_NE(page, nullptr);
             EXPECT_EQ(page->GetParts().title->GetText(), "Rights notices");
             EXPECT_EQ(page->Page().LoadRequests(), std::vector<std::string>{AppEnvironment::Licenses()})
                 << "one Japanese page for every language";
             EXPECT_NE(AppEnvironment::Licenses().find("/ja/"), std::string::npos);
         },
         ""},
        {"DeviceMigration", [] { EXPECT_NE(Top<MigrationCodeInputDialog>(), nullptr); }, ""},
        {"PrivacyPolicy", [] { EXPECT_NE(Top<CommonPopup>(), nullptr); },
         "https://publisher.invalid/en/privacy/"},
        {"Help", [] { EXPECT_NE(Top<CommonPopup>(), nullptr); }, AppEnvironment::LocalizedHelp("en")},
        {"Contact", [] { EXPECT_NE(Top<CommonPopup>(), nullptr); },
         AppEnvironment::LocalizedCustomerSupport("en") + "?user_id=-1"},
    };
    OpenMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Forgets the addresses of earlier rows, so the single one expected below belongs to this
        // row.
        engine::UrlOpener::Reset();
        ASSERT_TRUE(Tap("SupportMenuDialog", c.button));
        FinishAnimations();
        RunFrames(1);
        ASSERT_EQ(Stack().Count(), 2);
        // A failed ASSERT inside a check leaves only the lambda; the steps after it still run and
        // bring the stack back to the menu.
        c.check();
        if (!c.openedOutside.empty()) {
            // The button's path is built from the name of the window on top, which is the popup
            // that the row has just opened.
            ASSERT_TRUE(
                _input.ClickButton(WindowPath(Stack().Elements().back().UiObject->Name()) + "/Container/Ok"));
            FinishAnimations();
            RunFrames(1);
            ASSERT_EQ(engine::UrlOpener::Opened().size(), 1u);
            EXPECT_TRUE(engine::UrlOpener::Opened()[0].starts_with(c.openedOutside))
                << engine::UrlOpener::Opened()[0];
        } else {
            // Popped directly, since how these windows close by themselves is not the subject
            // here.
            Stack().Pop();
            RunFrames(1);
        }
        EXPECT_EQ(Stack().Count(), 1);
        EXPECT_NE(Top<SupportMenuPresenter>(), nullptr);
    }
}

TEST_F(SupportMenuTest, TheCloseButtonTheBackKeyAndOneTapOutsideEachCloseTheMenuOnce) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"close button", [this] { EXPECT_TRUE(Tap("SupportMenuDialog", "Close")); }},
        {"back key", [this] { PressBack(); }},
        {"two taps outside",
         [this] {
             // The second tap lands while the first one's hide animation is still to be finished.
             // It must neither close the menu again nor reach the window below.
             _input.Tap({40, 540});
             _input.Tap({40, 540});
         }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        // This message is what a second pop would take away: with the menu there are two windows,
        // one close leaves 1 and a double close would leave 0.
        GlobalCanvas::ShowMessage("under", "under", nullptr);
        FinishAnimations();
        // The handle turns false once the menu is destroyed, so the end of the menu can be checked
        // without touching the dead object.
        engine::Ref<SupportMenuPresenter> menu(OpenMenu());
        close();
        FinishAnimations();
        RunFrames(2);
        EXPECT_FALSE(menu);
        ASSERT_EQ(Stack().Count(), 1) << "the window below stays";
        EXPECT_EQ(TopBody(), "under");
        // Removes the message so that the next way of closing starts from an empty stack.
        Stack().Clear();
        RunFrames(1);
    }
}

// The window is pushed from its own template with no menu below it, so closing it must leave the
// stack empty.
TEST_F(SupportMenuTest, TheOptionsWindowClosesByItsButtonOrTheBackKey) {
    for (bool byButton : {true, false}) {
        SCOPED_TRACE(byButton);
        auto& options = Stack().PushPrefab<OptionPresenter>(OptionPresenter::Template);
        engine::Ref<OptionPresenter> handle(options);
        options.Show();
        FinishAnimations();
        if (byButton) {
            ASSERT_TRUE(Tap(OptionPresenter::Template, "Close"));
        } else {
            PressBack();
        }
        FinishAnimations();
        RunFrames(2);
        EXPECT_FALSE(handle);
        EXPECT_TRUE(Stack().Empty());
    }
}

}  // namespace
