/*
 * Drives the global canvas through its static calls, simulated clicks and back-key presses, then
 * checks the stack, the answers and the opened addresses. A typical test shows a dialog, runs its
 * show animation to the end, clicks or presses back, and runs frames until the answer arrives,
 * because answers come only after the hide. The fixture supplies the engine, the input and the
 * stack; the fakes stand in for the page addresses and the player. Other tests cover the blocking
 * counters, the clock, the camera, the replacement of a canvas, the templates and the layout.
 */
#include "app/stack/GlobalCanvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/dialogs/AsyncConfirm.h"
#include "app/dialogs/CommonMessage.h"
#include "app/dialogs/CommonPopup.h"
#include "app/testing/GlobalCanvasFixture.h"
#include "app/text/Language.h"
#include "engine/core/Ref.h"
#include "engine/platform/Device.h"
#include "engine/platform/Screen.h"
#include "engine/platform/StoreReview.h"
#include "engine/platform/UrlOpener.h"
#include "engine/testing/DescribeTree.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"

namespace Nimbel::UI {
namespace {

using Type = GlobalCanvas::PopupType;

// Looks at the top of the stack in two ways: by object name, which tells which template was used,
// and by component type, which gives access to its parts.
class GlobalCanvasTest : public testing::GlobalCanvasFixture {
protected:
    // The stack hands out a group interface, so the cast crosses over to the component side to
    // reach the object. A null top, or one that is no component, gives an empty name.
    std::string TopName() const {
        auto* top = dynamic_cast<engine::Component*>(Stack().Top());
        return top ? top->GetGameObject().Name() : std::string();
    }
    // The result of the cast is dereferenced unchecked, so call it only when the top is known to
    // be a T, as right after the call that pushed it.
    template <class T>
    T& TopAs() const {
        return *dynamic_cast<T*>(Stack().Top());
    }
};

// Puts the language into each address, so that a test can read from the opened address which
// language was asked for.
class FakePages : public IPageAddresses {
public:
    std::string LocalizedHelp(const std::string& language) const override {
        return "https://n/" + language + "/help";
    }
    std::string LocalizedCustomerSupport(const std::string& language) const override {
        return "https://n/" + language + "/support/enquiries.html";
    }
    std::string LocalizedDeviceChangeGuide(const std::string& language) const override {
        return "https://n/" + language + "/migration";
    }
    std::string LocalizePrivacyPolicy(const std::string& language) const override {
        return language == "ja" ? "https://p/ja" : "https://p/en";
    }
};

class FakePlayer : public IPlayerIdentity {
public:
    // Empty until a test sets it, which stands for a player without a valid id.
    std::optional<int32_t> id;
    std::optional<int32_t> ValidUserId() const override { return id; }
};

TEST_F(GlobalCanvasTest, ADialogAnswersAfterItsHideAndIsDestroyedAtTheEndOfThatFrame) {
    std::vector<UIDialogResult> answers;
    GlobalCanvas::ShowPopup("Title", "Body", [&](UIDialogResult r) { answers.push_back(r); });
    auto& popup = TopAs<CommonPopup>();
    // The reference above dangles once the dialog is destroyed; this handle turns false instead
    // and can still be asked.
    engine::Ref<CommonPopup> handle(popup);
    EXPECT_EQ(popup.GetParts().title->GetText(), "Title");
    EXPECT_EQ(popup.GetParts().okText->GetText(), TextManager::Get("ui_ok"));
    EXPECT_EQ(popup.GetParts().cancelText->GetText(), TextManager::Get("ui_cancel"));
    // An answer given while the show animation runs would be kept without closing the dialog, so
    // the click has to wait for its end.
    FinishAnimations();

    ASSERT_TRUE(_input.ClickButton(ButtonPath("CommonPopup", "Ok")));
    EXPECT_EQ(popup.Result(), UIDialogResult::Ok);
    // The click has stored the result and started the hide, but the dialog still stands on the
    // stack and nobody has been told.
    EXPECT_TRUE(popup.GetViewAnimation().IsRunningAnimation());
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(Stack().Count(), 1);

    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }, 120));
    EXPECT_EQ(answers, std::vector<UIDialogResult>{UIDialogResult::Ok});
    EXPECT_EQ(Stack().Count(), 0);
    EXPECT_FALSE(handle);  // the frame that popped it has ended
    // Further frames show that the answer is not delivered a second time.
    RunFrames(30);
    EXPECT_EQ(answers.size(), 1u);
}

// Covers the early click: the first answer is stored but starts no hide, and the second one
// replaces it.
TEST_F(GlobalCanvasTest, OkDuringTheShowAnimationKeepsTheDialogOpenAndALaterCancelClosesIt) {
    std::vector<UIDialogResult> answers;
    InFrame([&] { GlobalCanvas::ShowPopup("T", "B", [&](UIDialogResult r) { answers.push_back(r); }); });
    auto& popup = TopAs<CommonPopup>();
    // Two frames are few enough that the show animation is still playing; the assertion below
    // guards that premise.
    RunFrames(2);
    ASSERT_TRUE(popup.GetViewAnimation().IsRunningAnimation());
    ASSERT_TRUE(_input.ClickButton(ButtonPath("CommonPopup", "Ok")));
    EXPECT_EQ(popup.Result(), UIDialogResult::Ok);

    // Long enough for the show animation to end, which must not make the stored Ok close the
    // dialog.
    RunFrames(60);
    EXPECT_EQ(Stack().Count(), 1);
    EXPECT_TRUE(answers.empty());

    // With the animation over, this answer starts the hide, so the callback hears Cancel alone and
    // never the earlier Ok.
    ASSERT_TRUE(_input.ClickButton(ButtonPath("CommonPopup", "Cancel")));
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }, 120));
    EXPECT_EQ(answers, std::vector<UIDialogResult>{UIDialogResult::Cancel});
}

// The message is pushed on top of the popup, so the top's name changes within each case. The two
// mappings differ: type 7 shares CommonPopup with type 1, yet its message is the small one, and
// only type 1 here gets CommonMessage.
TEST_F(GlobalCanvasTest, PopupAndMessageTemplatesFollowTheType) {
    struct Case {
        int32_t type;
        const char* popup;
        const char* message;
    };
    const Case cases[] = {
        {0, "CommonPopupSmall", "CommonMessageSmall"},   {1, "CommonPopup", "CommonMessage"},
        {2, "CommonPopupNoTitle", "CommonMessageSmall"}, {3, "CommonPopupSmallNoTitle", "CommonMessageSmall"},
        {7, "CommonPopup", "CommonMessageSmall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        GlobalCanvas::ShowPopup("t", "b", nullptr, static_cast<Type>(c.type));
        EXPECT_EQ(TopName(), c.popup);
        GlobalCanvas::ShowMessage("t", "b", nullptr, static_cast<Type>(c.type));
        EXPECT_EQ(TopName(), c.message);
        // Leaves an empty stack for the next type.
        Stack().Clear();
    }
}

TEST_F(GlobalCanvasTest, RubyShortageIsASmallPopupOfItsKeys) {
    GlobalCanvas::ShowRubyShortage(nullptr);
    EXPECT_EQ(TopName(), "CommonPopupSmall");
    const auto& parts = TopAs<CommonPopup>().GetParts();
    EXPECT_EQ(parts.title->GetText(), TextManager::Get("ui_ruby_shortage"));
    EXPECT_EQ(parts.bodyText->GetText(), TextManager::Get("ui_ruby_shortage_body"));
    EXPECT_EQ(parts.okText->GetText(), TextManager::Get("ui_ruby_shortage_ok"));
    EXPECT_EQ(parts.cancelText->GetText(), TextManager::Get("ui_cancel"));
    // The comparisons above would also hold if a lookup merely returned its key, so this checks
    // that a real text was found.
    EXPECT_NE(parts.title->GetText(), "ui_ruby_shortage");
}

// A message has only one answer, so back means Ok there; the popup and the awaited confirmation
// take back as Cancel.
TEST_F(GlobalCanvasTest, BackKeyAnswersEachDialogKind) {
    std::vector<UIDialogResult> answers;
    auto record = [&](UIDialogResult r) { answers.push_back(r); };
    GlobalCanvas::ShowMessage("t", "b", record);
    FinishAnimations();
    PressBack();
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 1; }, 120));

    GlobalCanvas::ShowPopup("t", "b", record);
    FinishAnimations();
    PressBack();
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }, 120));
    EXPECT_EQ(answers, (std::vector<UIDialogResult>{UIDialogResult::Ok, UIDialogResult::Cancel}));

    // This dialog hands back an awaitable instead of taking a callback, so the test polls it for
    // completion.
    auto confirm = AsyncConfirm::ShowAsync("body", "ok", "cancel");
    FinishAnimations();
    PressBack();
    ASSERT_TRUE(RunUntil([&] { return confirm.IsCompleted(); }, 120));
    EXPECT_EQ(confirm.Result(), UIDialogResult::Cancel);
    EXPECT_EQ(Stack().Count(), 0);
}

// Each of the three holds swallows the key by itself, holds add up, and a dialog on the stack
// takes the key before the scene's handler does.
TEST_F(GlobalCanvasTest, BackKeyIsHeldByEveryCounterAndReachesTheSceneOnlyWithAnEmptyStack) {
    int sceneBacks = 0;
    GlobalCanvas::RegisterOnBackHandler([&] { ++sceneBacks; });
    PressBack();
    EXPECT_EQ(sceneBacks, 1);

    struct Hold {
        const char* name;
        void (*add)();
        void (*remove)();
    };
    const Hold holds[] = {
        {"blocker", GlobalCanvas::AddBlocker, GlobalCanvas::RemoveBlocker},
        {"connecting", GlobalCanvas::AddConnecting, GlobalCanvas::RemoveConnecting},
        {"explicit", GlobalCanvas::AddIgnoreBackKey, GlobalCanvas::RemoveIgnoreBackKey},
    };
    for (const Hold& hold : holds) {
        SCOPED_TRACE(hold.name);
        hold.add();
        PressBack();
        EXPECT_EQ(sceneBacks, 1);
        hold.remove();
        PressBack();
        EXPECT_EQ(sceneBacks, 2);
        // Back to the value before the round, so that every hold is checked against the same
        // numbers, 1 while held and 2 after its release.
        sceneBacks = 1;
    }

    // A blocker and a connecting holder: both must be released before the dialog hears the key.
    std::vector<UIDialogResult> answers;
    GlobalCanvas::ShowMessage("t", "b", [&](UIDialogResult r) { answers.push_back(r); });
    FinishAnimations();
    GlobalCanvas::AddBlocker();
    GlobalCanvas::AddConnecting();
    // Both holds feed one counter: 1 for the blocker plus 1 for the connecting holder.
    EXPECT_EQ(GlobalCanvas::Instance()->IgnoreBackKeyCount(), 2);
    EXPECT_TRUE(GlobalCanvas::IsBlocking());
    GlobalCanvas::RemoveBlocker();
    PressBack();
    // One hold is left, so the press must be lost; the frames give a wrongly started hide time to
    // deliver its answer.
    RunFrames(60);
    EXPECT_TRUE(answers.empty());
    GlobalCanvas::RemoveConnecting();
    PressBack();
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }, 120));
    // The message took the key, so the scene's count is still the 1 left by the loop.
    EXPECT_EQ(sceneBacks, 1);

    // A null handler unregisters the old one, and a press on the empty stack then reaches nobody.
    GlobalCanvas::RegisterOnBackHandler(nullptr);
    PressBack();
    EXPECT_EQ(sceneBacks, 1);
}

// Two adds and one remove leave a count of 1, so the blocker stays; the second remove brings it to
// 0 and switches the object off. The back-key counter has to return to 0 with it.
TEST_F(GlobalCanvasTest, BlockerIsActiveWhileCounted) {
    engine::GameObject* blocker = Find("GlobalCanvas/Blocker");
    ASSERT_NE(blocker, nullptr);
    EXPECT_FALSE(blocker->ActiveSelf());
    GlobalCanvas::AddBlocker();
    GlobalCanvas::AddBlocker();
    GlobalCanvas::RemoveBlocker();
    EXPECT_TRUE(GlobalCanvas::IsBlocking());
    GlobalCanvas::RemoveBlocker();
    EXPECT_FALSE(blocker->ActiveSelf());
    EXPECT_EQ(GlobalCanvas::Instance()->IgnoreBackKeyCount(), 0);
}

// Two visits compare a player without an id and one with an id. The first uses the device's
// language and sends -1; the second uses the game's current language and sends the id.
TEST_F(GlobalCanvasTest, ContactOpensTheSupportPageWithTheUserAndEscapedDeviceFacts) {
    FakePages pages;
    FakePlayer player;
    UIServices::Pages.Set(pages);
    UIServices::Player.Set(player);
    // Holds characters that would break a query if left bare: a space, an ampersand, an equals
    // sign, a hash and a plus.
    engine::Device::SetModel("Pix & Co=7 #2+ x");
    engine::Device::SetOperatingSystem("Android OS 14 / API-34");
    engine::Device::SetAppVersion("1.2.3");
    engine::Device::SetLanguage(engine::SystemLanguage::English);
    // Differs from the device's language on purpose, so that the addresses show which of the two
    // was used.
    Tarka::DataType::Language::Current = "ja";

    // An ASSERT inside a lambda leaves only the lambda, so after a failure here the test itself
    // goes on.
    auto answerOk = [&] {
        EXPECT_EQ(TopName(), "CommonPopupSmall");
        EXPECT_EQ(TopAs<CommonPopup>().GetParts().bodyText->GetText(),
                  TextManager::Get("ui_browser_confirm"));
        FinishAnimations();
        ASSERT_TRUE(_input.ClickButton(ButtonPath("CommonPopupSmall", "Ok")));
        ASSERT_TRUE(RunUntil([] { return GlobalCanvas::UIStack().Empty(); }, 120));
    };

    GlobalCanvas::ShowContact();
    answerOk();
    player.id = 4711;
    GlobalCanvas::ShowContact();
    answerOk();

    // Escaped byte by byte: the space becomes %20 and not a plus, & becomes %26, = %3D, # %23, +
    // %2B and / %2F, while the hyphen and the dots stay as they are.
    const std::string query =
        "&terminal_model_name=Pix%20%26%20Co%3D7%20%232%2B%20x&os_type=2"
        "&os_version=Android%20OS%2014%20%2F%20API-34&app_version=1.2.3";
    EXPECT_EQ(engine::UrlOpener::Opened(),
              (std::vector<std::string>{"https://n/en/support/enquiries.html?user_id=-1" + query,
                                        "https://n/ja/support/enquiries.html?user_id=4711" + query}));
}

// Each page is tried twice, first with Cancel, which must open nothing, then with Ok, which must
// open exactly its own address.
TEST_F(GlobalCanvasTest, BrowserConfirmationsOpenOnlyOnOk) {
    FakePages pages;
    UIServices::Pages.Set(pages);
    Tarka::DataType::Language::Current = "ja";
    struct Case {
        void (*show)();
        const char* titleKey;
        const char* address;
    };
    const Case cases[] = {
        {GlobalCanvas::ShowPrivacyPolicy, "ui_menu_privacy_policy", "https://p/ja"},
        {GlobalCanvas::ShowHelp, "ui_menu_help", "https://n/ja/help"},
        {GlobalCanvas::ShowMigrationGuide, "ui_migration", "https://n/ja/migration"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.titleKey);
        // The list of opened addresses outlives a case, so it is emptied before each one.
        engine::UrlOpener::Reset();
        c.show();
        EXPECT_EQ(TopAs<CommonPopup>().GetParts().title->GetText(), TextManager::Get(c.titleKey));
        FinishAnimations();
        ASSERT_TRUE(_input.ClickButton(ButtonPath("CommonPopupSmall", "Cancel")));
        ASSERT_TRUE(RunUntil([] { return GlobalCanvas::UIStack().Empty(); }, 120));
        EXPECT_TRUE(engine::UrlOpener::Opened().empty());

        c.show();
        FinishAnimations();
        ASSERT_TRUE(_input.ClickButton(ButtonPath("CommonPopupSmall", "Ok")));
        ASSERT_TRUE(RunUntil([] { return GlobalCanvas::UIStack().Empty(); }, 120));
        EXPECT_EQ(engine::UrlOpener::Opened(), std::vector<std::string>{c.address});
    }
}

// The store is asked for only once the thank-you message has closed, whichever way it closes.
// Declining shows another message and asks for nothing.
TEST_F(GlobalCanvasTest, ReviewOkOpensTheStoreEvenWhenItsMessageIsClosedWithTheBackKey) {
    GlobalCanvas::OpenReviewPopup();
    EXPECT_EQ(TopName(), "ReviewDialog");
    FinishAnimations();
    ASSERT_TRUE(_input.ClickButton(ButtonPath("ReviewDialog", "Ok")));
    // The review dialog first has to play its hide, so the message becomes the top some frames
    // after the click.
    ASSERT_TRUE(RunUntil([&] { return TopName() == "CommonMessageSmall"; }, 120));
    EXPECT_EQ(TopAs<CommonMessage>().GetParts().bodyText->GetText(), TextManager::Get("ui_review_res_ok"));
    // No request yet, as the message is still open.
    EXPECT_EQ(engine::StoreReview::RequestCount(), 0);
    FinishAnimations();
    PressBack();
    ASSERT_TRUE(RunUntil([] { return GlobalCanvas::UIStack().Empty(); }, 120));
    EXPECT_EQ(engine::StoreReview::RequestCount(), 1);

    GlobalCanvas::OpenReviewPopup();
    FinishAnimations();
    ASSERT_TRUE(_input.ClickButton(ButtonPath("ReviewDialog", "Cancel")));
    ASSERT_TRUE(RunUntil([&] { return TopName() == "CommonMessageSmall"; }, 120));
    EXPECT_EQ(TopAs<CommonMessage>().GetParts().bodyText->GetText(), TextManager::Get("ui_review_res_no"));
    FinishAnimations();
    PressBack();
    ASSERT_TRUE(RunUntil([] { return GlobalCanvas::UIStack().Empty(); }, 120));
    // Still the 1 from the first round: declining added none.
    EXPECT_EQ(engine::StoreReview::RequestCount(), 1);
}

TEST_F(GlobalCanvasTest, TickSamplesTheDeviceClockAtFixedStepsOnly) {
    auto& time = GetEngine().GetTime();
    // 2024-01-01 00:00 UTC, in ticks of 100 ns since 0001-01-01.
    EXPECT_GE(GlobalCanvas::Tick(), 638396640000000000);
    // At the sixty frames a second used here, a step of 0.1 s spans six frames, so most frames
    // must see an unchanged tick.
    time.SetFixedDeltaTime(0.1f);
    int changes = 0;
    int64_t last = GlobalCanvas::Tick();
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        const int64_t tick = GlobalCanvas::Tick();
        // A sample may lag behind the clock but never run ahead of it.
        EXPECT_LE(tick, time.UtcNowTicks());
        if (tick != last) {
            EXPECT_GT(tick, last);
            ++changes;
        }
        last = tick;
    }
    // One second of frames holds ten fixed steps of 0.1 s.
    EXPECT_GE(changes, 9);
    // One step of slack on either side allows for where the first and last steps fall among the
    // frames.
    EXPECT_LE(changes, 11);
}

TEST_F(GlobalCanvasTest, TheStackFollowsTheSceneCameraUntilItIsSetToOverlay) {
    auto& canvas = *Stack().GetGameObject().GetComponent<engine::Canvas>();
    EXPECT_EQ(canvas.WorldCamera(), nullptr);
    auto& camera = GetEngine().CreateObject("Main Camera").AddComponent<engine::Camera>();
    // The camera has to be the main one before UpdateCamera, which does the lookup; creating it
    // alone does not change the canvas.
    camera.MakeMain();
    Stack().UpdateCamera();
    EXPECT_EQ(canvas.WorldCamera(), &camera);
    Stack().OverlayCamera();
    EXPECT_EQ(canvas.WorldCamera(), nullptr);
}

// The new instance takes over as soon as it is created, while the old object goes away by the end
// of the next frame.
TEST_F(GlobalCanvasTest, ANewerCanvasReplacesTheOlderOne) {
    GlobalCanvas* older = GlobalCanvas::Instance();
    engine::Ref<GlobalCanvas> olderHandle(older);
    // Gives the old canvas a count of 1, so that the 0 found below proves that the new one starts
    // afresh.
    GlobalCanvas::AddBlocker();
    engine::GameObject* newer = GetEngine().Instantiate(UITemplates::GlobalCanvas);
    EXPECT_EQ(GlobalCanvas::Instance(), newer->GetComponent<GlobalCanvas>());
    EXPECT_EQ(GlobalCanvas::Instance()->BlockingCount(), 0);
    RunFrames(1);
    EXPECT_FALSE(olderHandle);
}

// The clone keeps the template's name and is found by path under Overlay; an unregistered name
// throws instead of returning nothing.
TEST_F(GlobalCanvasTest, OverlaysAreClonedUnderTheOverlayContainer) {
    GetEngine().GetTemplates().Register("Loading",
                                        [] { return std::make_unique<engine::GameObject>("Loading"); });
    engine::GameObject& overlay = GlobalCanvas::AddOverlay("Loading");
    EXPECT_EQ(&overlay, Find("GlobalCanvas/Overlay/Loading"));
    EXPECT_THROW(GlobalCanvas::AddOverlay("NoSuchOverlay"), std::invalid_argument);
}

// Catches a slot whose template was renamed or never registered, which would otherwise show up
// only when its window is opened.
TEST_F(GlobalCanvasTest, EveryRegisterSlotHasATemplate) {
    PrefabRegister& prefabs = GlobalCanvas::Prefabs();
    for (std::string_view slot : PrefabRegister::SlotNames()) {
        SCOPED_TRACE(std::string(slot));
        std::string* name = prefabs.Slot(slot);
        ASSERT_NE(name, nullptr);
        // Checks the name the slot holds, which the canvas template may have changed, and not the
        // slot's own name.
        EXPECT_TRUE(GetEngine().GetTemplates().Contains(*name));
    }
    EXPECT_EQ(prefabs.Slot("NoSuchWindow"), nullptr);
}

// The canvas's tree on a notched screen with a popup open, compared with the stored dump in
// testdata/GlobalCanvasLayout.txt. After a deliberate change to the canvas or popup templates, rewrite the
// file by running this test with GAME_UPDATE_GOLDEN=1 set, e.g.
//   GAME_UPDATE_GOLDEN=1 build/dev/src/app/app_tests --gtest_filter='*StoredLayout*'
// and review the file's diff before committing it.
TEST_F(GlobalCanvasTest, TheLayoutOnANotchedScreenMatchesTheStoredLayout) {
    engine::Screen::SetSize(2400, 1080);
    engine::Screen::SetSafeArea({120, 0, 2160, 1044});
    // The fitters read the screen only when they wake, so the canvas must be built again after the
    // size and safe area are set.
    RebuildCanvas();
    GlobalCanvas::ShowPopup("Delete the save?", "It cannot be undone.", nullptr);
    FinishAnimations();
    engine::GameObject* canvas = Find("GlobalCanvas");
    ASSERT_NE(canvas, nullptr);
    const std::string tree = engine::testing::DescribeTree(*canvas);

    // Written and read in binary, so that line endings are not translated and the comparison is
    // exact on each platform.
    const std::filesystem::path golden = std::filesystem::path(GAME_TESTDATA_DIR) / "GlobalCanvasLayout.txt";
    if (std::getenv("GAME_UPDATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << tree;
        // Skips instead of passing, so that a run which only rewrote the file does not count as a
        // comparison. The variable's presence is enough; its value is not read.
        GTEST_SKIP() << "rewrote " << golden;
    }
    std::ifstream in(golden, std::ios::binary);
    ASSERT_TRUE(in) << golden << " is missing; run with GAME_UPDATE_GOLDEN=1 to write it";
    std::stringstream stored;
    stored << in.rdbuf();
    EXPECT_EQ(tree, stored.str()) << "run with GAME_UPDATE_GOLDEN=1 to rewrite " << golden
                                  << " if the change is meant";
}

}  // namespace
}  // namespace Nimbel::UI
