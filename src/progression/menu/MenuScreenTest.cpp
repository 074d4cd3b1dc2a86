/*
 * Drives the home menu through taps, the back key and frames, and checks what the player and the
 * save would see. The fixture fills the service slots with fakes that count their openings, and
 * Open puts the menu on the stack and records its answers in results. Animations and server
 * replies take frames, so the tests finish or wait for them before going on, with frame limits on
 * the waits for the stack and the scene.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/audio/AudioManager.h"
#include "app/stack/GlobalCanvas.h"
#include "app/testing/ScreenDriver.h"
#include "devserver/DevServer.h"
#include "devserver/RubySide.h"
#include "engine/core/Engine.h"
#include "net/ApiName.h"
#include "playerdata/app/LanguageSelectDialog.h"
#include "progression/ProgressionServices.h"
#include "progression/menu/MenuPresenter.h"
#include "progression/testing/ProgressionFixture.h"
#include "shop/ShopServices.h"
#include "shop/inventory/InventoryPresenter.h"
#include "shop/ruby/RubyDetailDialog.h"
#include "store/SettingSave.h"

namespace {

using devserver::ScriptedReply;
using Nimbel::UI::GlobalCanvas;
using Tarka::Network::ApiName;

constexpr const char* kMenu = "MenuWindow";

// A window of a folder above that the menu reaches through its slot: here the ruby detail's template,
// told apart by its name.
class FakeWindow final : public IMenuWindow {
public:
    void Open(Nimbel::UI::UIStack& stack, std::function<void()> onClosed) override {
        ++opened;
        // A real dialog goes on the stack with the caller's callback, so closing it brings the
        // menu back by the same path as any other window.
        stack.PushPrefab<RubyDetailDialog>(GlobalCanvas::Prefabs().RubyDetailDialog, std::move(onClosed))
            .Show(0, 0);
    }
    int opened = 0;
};

// The home menu as the player uses it, with the windows of the folders above it standing in.
class MenuScreenTest : public progression_testing::ProgressionFixture,
                       public Nimbel::UI::testing::ScreenDriver {
protected:
    using ScreenDriver::Top;

    void SetUp() override {
        ProgressionFixture::SetUp();
        ProgressionServices::ProfileWindow.Set(profile);
        ProgressionServices::CollectionWindow.Set(collection);
        ProgressionServices::MigrationDialog.Set(migration);
        // BackToTitle needs a scene of this name to change to; one bare object is enough.
        GetEngine().GetScenes().Register(
            "Title", [](engine::Scene&) { engine::Engine::Instance().CreateObject("TitleScreen"); });
    }

    MenuPresenter& Open() {
        auto& menu = Stack().Open<MenuPresenter>(GlobalCanvas::Prefabs().MenuWindow,
                                                 [this](std::int32_t result) { results.push_back(result); });
        // The new menu gets one frame, then its show animation is run out, so that a test begins
        // with a menu at rest.
        RunFrames(1);
        EXPECT_TRUE(FinishAnimations());
        return menu;
    }
    static const MenuView::Parts& Menu(MenuPresenter& menu) { return menu.View()->GetParts(); }
    static SettingSave& Settings() { return *User().SettingData; }
    // Taps the entry once the menu stands still.
    ::testing::AssertionResult Entry(const std::string& name) {
        FinishAnimations();
        return Tap(kMenu, name);
    }
    // Frames until the menu has left the stack.
    bool Closed() {
        return RunUntil([] { return Stack().Empty(); }, 240);
    }

    // The slots refer to these members themselves, so a test can read how often each was opened.
    FakeWindow profile;
    FakeWindow collection;
    FakeWindow migration;
    std::vector<std::int32_t> results;
};

TEST_F(MenuScreenTest, TheSwitchesShowTheSettingsAndStoreFullOrNoVolume) {
    // 40 is neither full nor off: it must show as on, and the steps below can tell a restored 40
    // from a full 100.
    Settings().BackgroundMusicVolume = 40;
    Settings().SoundEffectVolume = 0;
    MenuPresenter& menu = Open();
    EXPECT_TRUE(Menu(menu).bgmSwitch->Value());
    EXPECT_FALSE(Menu(menu).seSwitch->Value());
    Nimbel::AudioManager& audio = *Nimbel::AudioManager::Instance();

    // The mixer's level: the full one for 1, and far below it for 0.
    const auto level = [&audio](const char* key) {
        float value = 0;
        EXPECT_TRUE(audio.Mixer()->GetFloat(key, value));
        return value;
    };
    // One tap and what must hold after it: both stored volumes, and the mixer level of the one
    // that was tapped.
    struct Step {
        const char* button;
        std::int32_t bgm, se;
        const char* key;
        float level;
    };
    using Nimbel::AudioManager;
    const Step steps[] = {
        {"Bgm", 0, 0, AudioManager::BGMVolumeKey, AudioManager::MinimumVolume},
        // Full volume, not the 40 it held.
        {"Bgm", 100, 0, AudioManager::BGMVolumeKey, AudioManager::ModifiedVolumeMaxBGM},
        {"Se", 100, 100, AudioManager::SEVolumeKey, AudioManager::ModifiedVolumeMaxSE},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.button);
        // Each step changes a stored volume (music 40 to 0, music 0 to 100, sound 0 to 100), so
        // the saved bytes must differ every time.
        const auto before = SavedBytes();
        ASSERT_TRUE(Entry(step.button));
        EXPECT_EQ(Settings().BackgroundMusicVolume, step.bgm);
        EXPECT_EQ(Settings().SoundEffectVolume, step.se);
        EXPECT_FLOAT_EQ(level(step.key), step.level);
        EXPECT_NE(SavedBytes(), before) << "saved";
        // Reads the save back, since the live settings would look right even if nothing had been
        // written.
        const auto stored = Stored();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->SettingData->BackgroundMusicVolume, step.bgm);
    }
}

TEST_F(MenuScreenTest, WindowsThatHideTheMenuBringItBackWhenTheyClose) {
    struct Case {
        const char* entry;
        std::function<bool()> opened;
    };
    // The inventory is the real window, found on top of the stack; the other two are fakes, known
    // by their count.
    const Case cases[] = {
        {"Inventory", [] { return Top<InventoryPresenter>() != nullptr; }},
        {"Profile", [this] { return profile.opened == 1; }},
        {"Collection", [this] { return collection.opened == 1; }},
    };
    MenuPresenter& menu = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        ASSERT_TRUE(Entry(c.entry));
        EXPECT_TRUE(c.opened());
        EXPECT_FALSE(menu.GetGameObject().ActiveSelf()) << "hidden while the window stands over it";
        // The window's opening is run out before the back key is pressed, and the wait then ends
        // when this very menu is on top again.
        ASSERT_TRUE(FinishAnimations());
        PressBack();
        ASSERT_TRUE(RunUntil([&] { return Top<MenuPresenter>() == &menu; }, 240));
        EXPECT_TRUE(menu.GetGameObject().ActiveSelf());
        EXPECT_TRUE(menu.ViewAnimation().IsRunningAnimation()) << "it comes back with its show";
    }
    // Three covers and returns are not a close, so no answer may have been given.
    EXPECT_TRUE(results.empty());
}

TEST_F(MenuScreenTest, MigrationAndLanguageOpenOverTheMenu) {
    MenuPresenter& menu = Open();
    ASSERT_TRUE(Entry("DeviceMigration"));
    EXPECT_EQ(migration.opened, 1);
    // Unlike the windows that cover the menu, this one leaves it visible beneath.
    EXPECT_TRUE(menu.GetGameObject().ActiveSelf());
    ASSERT_TRUE(FinishAnimations());
    PressBack();
    ASSERT_TRUE(RunUntil([&] { return Top<MenuPresenter>() == &menu; }, 240));

    ASSERT_TRUE(Entry("Language"));
    EXPECT_NE(Top<LanguageSelectDialog>(), nullptr);
    EXPECT_TRUE(menu.GetGameObject().ActiveSelf());
}

TEST_F(MenuScreenTest, TheMenuAnswersZeroOnItsCloseAndOneForTheFriendMenu) {
    struct Case {
        const char* way;
        std::int32_t result;
    };
    // "Close" and "Friend" are button names; "back" stands for the key.
    for (const Case& c : {Case{"Close", 0}, Case{"back", 0}, Case{"Friend", 1}}) {
        SCOPED_TRACE(c.way);
        // The three rounds share one list; without the clearing the last would compare {0, 0, 1}
        // with {1}.
        results.clear();
        MenuPresenter& menu = Open();
        if (std::string(c.way) == "back")
            PressBack();
        else
            ASSERT_TRUE(Entry(c.way));
        EXPECT_TRUE(results.empty()) << "the answer comes after the hide";
        EXPECT_TRUE(menu.ViewAnimation().IsRunningAnimation());
        ASSERT_TRUE(Closed());
        EXPECT_EQ(results, std::vector<std::int32_t>{c.result});
    }
}

// The gacha's menu button reaches the menu through the shop's slot, which this folder fills: the menu
// opens as a plain window, and closing it answers nobody.
TEST_F(MenuScreenTest, TheGachaOpensTheMenuAsAPlainWindow) {
    IShopMenu* gachaMenu = ShopServices::Menu.Get();
    ASSERT_NE(gachaMenu, nullptr);
    gachaMenu->OpenMenu();
    RunFrames(1);
    ASSERT_NE(Top<MenuPresenter>(), nullptr);
    ASSERT_TRUE(Entry("Close"));
    ASSERT_TRUE(Closed());
    EXPECT_TRUE(results.empty());
}

TEST_F(MenuScreenTest, TheRubyEntryShowsThePaidAndFreeRubiesAsTheServerCountsThem) {
    // The server holds 0 paid and 120 free while the client holds a total of 77, so the texts show
    // which side the dialog took its numbers from.
    Ledger().Receive(userId, 1, 0, 120);
    User().Ruby.SetRuby(77);
    MenuPresenter& menu = Open();
    ASSERT_TRUE(Entry("Ruby"));
    ASSERT_TRUE(RunUntilServed([] { return Top<RubyDetailDialog>() != nullptr; }));
    ASSERT_TRUE(WaitUntilIdle());
    ASSERT_EQ(Server().RequestsTo("/virtual_currency/list").size(), 1u);
    EXPECT_EQ(Server().RequestsTo("/virtual_currency/list")[0].method, "GET");
    const RubyDetailDialog::Parts& detail = Top<RubyDetailDialog>()->GetParts();
    EXPECT_EQ(detail.paid->GetGameObject().GetComponent<engine::Text>()->GetText(), "Paid rubies: 0");
    EXPECT_EQ(detail.free->GetGameObject().GetComponent<engine::Text>()->GetText(), "Free rubies: 120");
    EXPECT_EQ(User().Ruby.GetTotal(), 77) << "the reply leaves the ruby total alone";
    EXPECT_TRUE(menu.GetGameObject().ActiveSelf());
    PressBack();
    ASSERT_TRUE(RunUntil([&] { return Top<MenuPresenter>() == &menu; }, 240));

    // A failed request shows only the client's message, and the menu stays.
    Server().Script(ApiName::VirtualCurrencyList, ScriptedReply::Error(500, 0));
    ASSERT_TRUE(Entry("Ruby"));
    ASSERT_TRUE(RunUntilServed([&] { return !hooks->popups.empty(); }));
    ASSERT_TRUE(WaitUntilIdle());
    // The menu on top shows that no ruby dialog was opened: on a failure the request ends before
    // that step.
    EXPECT_EQ(Top<MenuPresenter>(), &menu);
}

TEST_F(MenuScreenTest, BackToTitleChangesToTheTitleScene) {
    Open();
    ASSERT_TRUE(Entry("BackToTitle"));
    // The change of scene takes frames, so this waits for up to 600 of them.
    ASSERT_TRUE(RunUntil([&] { return GetEngine().GetScenes().ActiveSceneName() == "Title"; }, 600));
}

}  // namespace
