/*
 * Plays the download window through in a running engine, against a delivery server whose files and
 * faults each test sets up. A test serves its bundles, scripts any fault, opens the window,
 * answers the questions and runs frames until the expected state is reached. Completion loads the
 * Home scene and a refusal or failure loads the Title scene; the fixture counts both, so a test
 * can also show that the other did not happen. The server's request log shows what was fetched,
 * and in which order. The last test starts from a real scene change instead of opening the window
 * itself.
 */
#include "assets/AssetDownloadPresenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

#include "app/dialogs/AsyncConfirm.h"
#include "app/dialogs/CommonMessage.h"
#include "app/stack/GlobalCanvas.h"
#include "assets/testing/AssetsFixture.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "masterdata/testing/MasterRows.h"
#include "net/ClientHooks.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "playerdata/app/testing/BareHomeScene.h"
#include "playerdata/testing/MasterTables.h"
#include "store/LocalData.h"

namespace {

using engine::testing::TestBundle;
using Nimbel::UI::GlobalCanvas;

// The download window driven as a player meets it: opened as a scene change opens it, over the stand-in
// delivery network, with taps on what it shows.
class AssetDownloadPresenterTest : public assets_testing::AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        // Both scenes create a single object, enough for the tests to tell by the active scene's
        // name where the player ended up.
        auto& scenes = GetEngine().GetScenes();
        scenes.Register("Title",
                        [](engine::Scene&) { engine::Engine::Instance().CreateObject("TitleScreen"); });
        scenes.Register("Home",
                        [](engine::Scene&) { engine::Engine::Instance().CreateObject("HomeScreen"); });
        // The model returns to the title through this hook, so each return is counted by the
        // fixture.
        Tarka::Network::ClientHooks::TitleScene.Set(_titleScene);

        // Three tips are needed to tell a wrap from a plain step: from the first, back leads to
        // the third and forward to the second.
        playerdata_testing::Master().PlayerLevel =
            playerdata_testing::Table<PlayerLevelMaster>({masterdata::testing::PlayerLevelRow{
                .id = 1, .level = 1, .max_heart = 5, .tips_ids = {7, 8, 9}}});
        nlohmann::ordered_json texts = nlohmann::ordered_json::object();
        // The current texts are carried over, since the dialogs under test still need theirs.
        for (const auto& [key, text] : TextManager::Instance().Data()) texts[key] = text;
        texts["tips_7"] = "A";
        texts["tips_8"] = "B";
        texts["tips_9"] = "C";
        ASSERT_TRUE(TextManager::Instance().SaveAndUpdate(texts.dump(), "en", "en"));
        // Picks the level row above, and with it the tips A, B and C.
        User().Profile->Level = 1;
    }

    // As the home change opens it: the window's completion changes scene.
    AssetDownloadPresenter& Open(std::vector<AssetBundleManifestInfo> list, bool checkDependency = false) {
        return Stack().Open<AssetDownloadPresenter>(GlobalCanvas::Prefabs().AssetDownload,
                                                    [&](AssetDownloadPresenter& window) {
                                                        window.SetOnEnd(
                                                            [this] {
                                                                // Counted first; clearing the stack then removes the
                                                                // very window whose completion is being reported.
                                                                ++completions;
                                                                Stack().Clear();
                                                                GetEngine().GetScenes().LoadScene("Home");
                                                            },
                                                            nullptr);
                                                        // Comes after SetOnEnd, so that the callbacks are in
                                                        // place before the download can start.
                                                        window.Show(std::move(list), checkDependency);
                                                    });
    }

    static engine::GameObject& At(const std::string& path) {
        engine::GameObject* object = engine::testing::InputDriver::FindPath(path);
        // Names the missing path in the test's output instead of letting a null pointer be
        // followed.
        if (!object) throw std::invalid_argument("nothing at " + path);
        return *object;
    }
    static std::string PartPath(const std::string& part) { return ButtonPath("AssetDownload", part); }
    static const std::string& WindowText(const std::string& part) {
        return At(PartPath(part)).GetComponent<engine::Text>()->GetText();
    }
    static float Bar() { return At(PartPath("ProgressBar")).GetComponent<engine::Image>()->FillAmount(); }

    // Null while something other than a question is on top, so it also serves as the condition to
    // wait on.
    static AsyncConfirm* Question() { return dynamic_cast<AsyncConfirm*>(Stack().Top()); }
    // The downloader's own question on a lost connection, told from the size question by its captions.
    static AsyncConfirm* RetryQuestion() {
        AsyncConfirm* question = Question();
        // The size question takes its caption from "ui_asset_confirm_ok", while this one shows the
        // bare "ok".
        return question && question->GetParts().ok->GetText() == "ok" ? question : nullptr;
    }
    static CommonMessage* Message() { return dynamic_cast<CommonMessage*>(Stack().Top()); }

    void Answer(const std::string& button) {
        // Lets the dialog's animations run out before the tap.
        FinishAnimations();
        ASSERT_TRUE(_input.ClickButton(ButtonPath("AsyncConfirmDialog", button)));
    }
    void AnswerSize(const std::string& button) {
        // The question comes only after the size table has been fetched, so frames are run until
        // it is there.
        ASSERT_TRUE(RunUntilServed([] { return Question() != nullptr; })) << "no size question";
        Answer(button);
    }
    // Taps the failure message away and expects the title.
    void ExpectFailureMessageThenTitle() {
        ASSERT_TRUE(RunUntilServed([] { return Message() != nullptr; })) << "no failure message";
        const auto& parts = Message()->GetParts();
        EXPECT_EQ(parts.title->GetText(), TextManager::Get("ui_asset_error"));
        EXPECT_EQ(parts.bodyText->GetText(), TextManager::Get("ui_asset_error_body"));
        EXPECT_EQ(parts.okText->GetText(), TextManager::Get("ui_ok"));
        // The title must wait for the player's tap; a scene change by now would have come too
        // early.
        EXPECT_EQ(titleChanges, 0);
        FinishAnimations();
        ASSERT_TRUE(_input.ClickButton(ButtonPath("CommonMessage", "Ok")));
        ASSERT_TRUE(RunUntilServed([&] { return titleChanges == 1; }));
        // Gives the requested scene change frames to take effect before the active scene is read.
        RunFrames(2);
        EXPECT_EQ(GetEngine().GetScenes().ActiveSceneName(), "Title");
        EXPECT_EQ(completions, 0);
    }

    // What the scene change does on the way back to the title.
    struct TitleScene final : Tarka::Network::ITitleScene {
        explicit TitleScene(AssetDownloadPresenterTest& test) : test(test) {}
        void TransitionToTitle() override {
            ++test.titleChanges;
            // The windows are cleared away before the title is loaded, as the completion callback
            // does for the home.
            Stack().Clear();
            test.GetEngine().GetScenes().LoadScene("Title");
        }
        AssetDownloadPresenterTest& test;
    };

    int titleChanges = 0;
    int completions = 0;
    TitleScene _titleScene{*this};
};

TEST_F(AssetDownloadPresenterTest, FromTheSizeQuestionThroughTheProgressToTheNextScene) {
    constexpr std::size_t MiB = 1 << 20;
    // The third bundle belongs to a spot and not to the home, so the size asked is 1 + 0.5 = 1.50
    // MiB.
    Serve({Sized("deco", MiB), Sized("shop", MiB / 2), Bundle(TestBundle("spot_background_1").Sprite("bg"))});
    Open(State().GetAssetListNeedToDownload());

    // The size of the two home bundles, asked over the window at 0% with the first tip.
    ASSERT_TRUE(RunUntilServed([] { return Question() != nullptr; }));
    const auto& question = Question()->GetParts();
    EXPECT_EQ(question.body->GetText(),
              TextManager::Replace(TextManager::Get("ui_asset_confirm_body"), "size", "1.50"));
    EXPECT_EQ(question.ok->GetText(), TextManager::Get("ui_asset_confirm_ok"));
    EXPECT_EQ(question.cancel->GetText(), TextManager::Get("ui_asset_confirm_cancel"));
    EXPECT_EQ(WindowText("ProgressText"), "0%");
    EXPECT_EQ(WindowText("ProgressTextShadow"), "0%");
    EXPECT_EQ(Bar(), 0);
    EXPECT_EQ(WindowText("TipsDescription"), "A");
    // Before the player agrees, the size table is the only file that may have been requested.
    EXPECT_EQ(DeliveryLog(), std::vector<std::string>{"asset_info.json"});

    // Each change of the bar with the percentage shown beside it.
    std::vector<std::pair<float, std::string>> shown;
    auto& bar = *At(PartPath("ProgressBar")).GetComponent<ProgressBar>();
    // Subscribed before the answer, so the first change is recorded too. The texts are read inside
    // the bar's change, so the view must have set both of them before it moves the bar.
    bar.OnValueChanged()
        .Subscribe([&](float rate) {
            shown.emplace_back(rate, WindowText("ProgressText"));
            EXPECT_EQ(WindowText("ProgressTextShadow"), WindowText("ProgressText"));
        })
        .AddTo(bar.DestroyCancellationToken());
    Answer("Ok");
    ASSERT_TRUE(RunUntilServed([&] { return completions == 1; }));
    RunFrames(2);
    EXPECT_EQ(GetEngine().GetScenes().ActiveSceneName(), "Home");
    EXPECT_EQ(titleChanges, 0);

    // The bundles come one after the other, each with its list file before the bundle itself.
    EXPECT_EQ(DeliveryLog(), (std::vector<std::string>{
                                 "asset_info.json", Served("deco").ListFileName(), Served("deco").FileName(),
                                 Served("shop").ListFileName(), Served("shop").FileName()}));
    ASSERT_FALSE(shown.empty());
    // The rate may stand still but must not fall, not even where one bundle ends and the next
    // begins.
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i].first, shown[i - 1].first);
    EXPECT_EQ(shown.front(), (std::pair<float, std::string>{0.0f, "0%"}));
    EXPECT_EQ(shown.back(), (std::pair<float, std::string>{1.0f, "100%"}));
    // Half-way: the first of two done, the second not begun.
    EXPECT_NE(std::find(shown.begin(), shown.end(), std::pair<float, std::string>{0.5f, "50%"}), shown.end());

    // Every record reached "ab.pbs".
    const auto saved = Nimbel::LocalData::Load<AssetBundleSave>("ab.pbs");
    EXPECT_EQ(saved.DownloadedAssets().size(), 2u);
    // The finished downloads are on record, so the home has nothing left to ask for.
    EXPECT_FALSE(State().NeedDownloadAssetBundle(false));
}

// Covers both ways of refusing, and an empty list, which is asked about as well. In each case the
// title follows without a failure message.
TEST_F(AssetDownloadPresenterTest, DecliningTheSizeReturnsToTheTitleWithNoBundleRequested) {
    Serve({Bundle(TestBundle("deco").Sprite("deco_1"))});
    struct Case {
        std::string name;
        std::vector<AssetBundleManifestInfo> list;
        bool backKey;
        std::string size;
    } cases[] = {
        {"the cancel button", State().GetAssetListNeedToDownload(), false, ""},
        {"the back key on the question", State().GetAssetListNeedToDownload(), true, ""},
        {"nothing to download is still asked", {}, false, "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        titleChanges = 0;
        // Starts each case with an empty log, so the check below sees only that case's requests.
        server->ClearDeliveryRequests();
        Open(c.list);
        ASSERT_TRUE(RunUntilServed([] { return Question() != nullptr; }));
        if (!c.size.empty()) {
            EXPECT_EQ(Question()->GetParts().body->GetText(),
                      TextManager::Replace(TextManager::Get("ui_asset_confirm_body"), "size", c.size));
        }
        if (c.backKey) {
            FinishAnimations();
            PressBack();
        } else {
            Answer("Cancel");
        }
        ASSERT_TRUE(RunUntilServed([&] { return titleChanges == 1; }));
        // Some more frames after the title change, in which a bundle request made in spite of the
        // refusal would show up in the log.
        RunFrames(10);
        EXPECT_EQ(GetEngine().GetScenes().ActiveSceneName(), "Title");
        EXPECT_EQ(DeliveryLog(), std::vector<std::string>{"asset_info.json"});
        EXPECT_EQ(completions, 0);
        EXPECT_TRUE(State().DownloadedAssets().empty());
    }
}

// The first bundle arrives whole and the second breaks off part-way. The downloader asks, and Ok
// takes the download to its end without a failure message.
TEST_F(AssetDownloadPresenterTest, ALostConnectionAsksAndOkCarriesTheDownloadOn) {
    Serve({Bundle(TestBundle("deco").Sprite("deco_1", 64, 64)), Bundle(TestBundle("shop").Sprite("s"))});
    server->ScriptDelivery(Served("shop").FileName(), devserver::DeliveryFault::DropMidFile());
    Open(State().GetAssetListNeedToDownload());
    AnswerSize("Ok");
    ASSERT_TRUE(RunUntilServed([] { return RetryQuestion() != nullptr; }));
    EXPECT_EQ(RetryQuestion()->GetParts().cancel->GetText(), "cancel");
    EXPECT_EQ(RetryQuestion()->GetParts().body->GetText(), "");
    // Only the first bundle is on record while the question stands; the broken one must not be.
    EXPECT_EQ(State().DownloadedAssets().size(), 1u);
    Answer("Ok");
    ASSERT_TRUE(RunUntilServed([&] { return completions == 1; }));
    EXPECT_EQ(titleChanges, 0);
    // Read from the saved file and not from memory, to show that the record made after the retry
    // was stored as well.
    EXPECT_EQ(Nimbel::LocalData::Load<AssetBundleSave>("ab.pbs").DownloadedAssets().size(), 2u);
}

// Turning down the retry counts as a failed download, unlike turning down the size: the message
// comes first and the title after it.
TEST_F(AssetDownloadPresenterTest, CancelOnALostConnectionShowsTheFailureMessage) {
    Serve({Bundle(TestBundle("deco").Sprite("deco_1", 64, 64))});
    server->ScriptDelivery(Served("deco").FileName(), devserver::DeliveryFault::DropMidFile());
    Open(State().GetAssetListNeedToDownload());
    AnswerSize("Ok");
    ASSERT_TRUE(RunUntilServed([] { return RetryQuestion() != nullptr; }));
    Answer("Cancel");
    ExpectFailureMessageThenTitle();
    EXPECT_TRUE(State().DownloadedAssets().empty());
}

// Puts a fault at each stage. Without a size table or with a failed dependency pass the size
// cannot be asked, so the message comes straight away; a missing manifest or wrong bytes are met
// only after the player has agreed.
TEST_F(AssetDownloadPresenterTest, AFailureShowsTheMessageAndThenTheTitleWithoutAQuestion) {
    const auto deco = Bundle(TestBundle("deco").Sprite("deco_1"));
    struct Case {
        std::string name;
        std::string file;
        devserver::DeliveryFault fault;
        int times;
        bool checkDependency;
        bool asksSize;
    } cases[] = {
        {"no size table", "asset_info.json", devserver::DeliveryFault::NotFound(), 1, false, false},
        {"the dependency pass gives up", deco.ListFileName(), devserver::DeliveryFault::NotFound(), 12, true,
         false},
        {"a missing manifest", deco.ListFileName(), devserver::DeliveryFault::NotFound(), 1, false, true},
        {"a checksum mismatch", deco.FileName(), devserver::DeliveryFault::WrongBytes(), 1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        titleChanges = 0;
        // Served anew for each case, before its own fault is scripted.
        Serve({deco});
        server->ScriptDelivery(c.file, c.fault, c.times);
        Open(State().GetAssetListNeedToDownload(), c.checkDependency);
        if (c.asksSize) AnswerSize("Ok");
        // A retry question also ends the wait, so that a wrong one is caught by the next check and
        // not by running out of frames.
        ASSERT_TRUE(RunUntilServed([] { return Message() != nullptr || RetryQuestion() != nullptr; }));
        EXPECT_EQ(RetryQuestion(), nullptr);
        ExpectFailureMessageThenTitle();
        EXPECT_TRUE(State().DownloadedAssets().empty());
        // Bytes that fail the checksum must not stay in the device cache, where a later run would
        // find them.
        EXPECT_FALSE(engine::bundle::BundleCache::IsCached({deco.name, deco.hash}));
    }
}

// The background names the puzzle items as its dependency. The list gets that bundle once by hand
// and once more from the dependency pass, and neither entry is dropped.
TEST_F(AssetDownloadPresenterTest, TheSpotDownloadAddsTheDependenciesAsTheyCome) {
    Serve({Bundle(TestBundle("spot_background_1").Sprite("bg"), {"spot_puzzleitems_0"}),
           Bundle(TestBundle("spot_levellayout_1").Sprite("l")),
           Bundle(TestBundle("spot_puzzleitems_0").Sprite("a"))});
    // The list already holds the dependency: it is downloaded twice.
    auto list = State().GetSpotAssetListNeedToDownload(1);
    list.push_back(*State().NewManifests().get("spot_puzzleitems_0"));
    Open(list, true);
    AnswerSize("Ok");
    ASSERT_TRUE(RunUntilServed([&] { return completions == 1; }));
    const auto log = DeliveryLog();
    // One request for the entry added by hand and one for the entry added by the pass.
    EXPECT_EQ(std::count(log.begin(), log.end(), Served("spot_puzzleitems_0").FileName()), 2);
    EXPECT_FALSE(State().NeedDownloadAssetBundle(true));
}

// The first half steps through the tips while a download is running; the second closes the window
// in the middle of it.
TEST_F(AssetDownloadPresenterTest, TheTipButtonsWrapBothWaysAndTheBackKeyClosesTheWindow) {
    Serve({Bundle(TestBundle("deco").Sprite("deco_1", 128, 128))});
    // The slowed delivery keeps the download going while the buttons are tapped; a finished one
    // would take the window away.
    server->ScriptDelivery(Served("deco").FileName(),
                           devserver::DeliveryFault::Slow(16, std::chrono::milliseconds(50)));
    Open(State().GetAssetListNeedToDownload());
    AnswerSize("Ok");
    // The window is back on top once the question has gone, and its buttons can be tapped again.
    ASSERT_TRUE(RunUntilServed([] { return Question() == nullptr; }));
    EXPECT_EQ(WindowText("TipsDescription"), "A");
    const std::pair<std::string, std::string> taps[] = {{"PrevButton", "C"},
                                                        {"NextButton", "A"},
                                                        {"NextButton", "B"},
                                                        {"NextButton", "C"},
                                                        {"NextButton", "A"}};
    // Starts at A, index 0: back wraps to index 2, C, and the next step forward wraps to 0 again.
    // The remaining taps go once round through B and C.
    for (const auto& [button, tip] : taps) {
        ASSERT_TRUE(Tap("AssetDownload", button));
        EXPECT_EQ(WindowText("TipsDescription"), tip);
    }
    // Stops here if the download has already ended, as closing the window would then prove
    // nothing.
    ASSERT_EQ(completions, 0) << "the download ended before the taps";

    // Closing the window stops its download; the player stays where they were.
    const std::string scene = GetEngine().GetScenes().ActiveSceneName();
    FinishAnimations();
    PressBack();
    ASSERT_TRUE(RunUntilServed([] { return Stack().Empty(); }, 200));
    // Counted once the window is gone; the frames that follow must add no request to it.
    const std::size_t requests = server->DeliveryRequests().size();
    RunFrames(60);
    // Closing is neither a completion nor a refusal, so no scene change follows.
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(titleChanges, 0);
    EXPECT_EQ(server->DeliveryRequests().size(), requests);
    EXPECT_EQ(GetEngine().GetScenes().ActiveSceneName(), scene);
    EXPECT_TRUE(State().DownloadedAssets().empty());
}

// Works on the view alone, built from the template without opening the window.
TEST_F(AssetDownloadPresenterTest, TheViewShowsThePercentInBothTextsAndTheRateOnTheBar) {
    auto& root = *GetEngine().Instantiate(AssetDownloadPresenter::Template);
    auto& view = *root.GetComponent<AssetDownloadView>();
    const auto& parts = view.GetParts();
    // Half of the second of three: (1 + 0.5) / 3 = 0.5, shown as 50% and as a bar filled by half.
    view.UpdateProgress({3, 1, 0.5f});
    EXPECT_EQ(parts.progressText->GetText(), "50%");
    EXPECT_EQ(parts.progressTextShadow->GetText(), "50%");
    EXPECT_FLOAT_EQ(parts.progressBar->GetGameObject().GetComponent<engine::Image>()->FillAmount(), 0.5f);
    // Called after some progress, so the check shows that Init really resets the display.
    view.Init();
    EXPECT_EQ(parts.progressText->GetText(), "0%");
    EXPECT_EQ(parts.progressBar->GetGameObject().GetComponent<engine::Image>()->FillAmount(), 0);
}

// The composed game's scene change opens this window: the home change asks for the missing bundles,
// downloads them after the player agrees and only then loads the home.
class SceneChangeDownloadTest : public assets_testing::AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        // Gives the transition a simple home scene to load at its end.
        playerdata_testing::RegisterBareHome(GetEngine().GetScenes());
    }
};

TEST_F(SceneChangeDownloadTest, TheHomeChangeDownloadsThroughTheWindowThenLoadsTheHome) {
    Serve({Sized("deco", 1 << 20), Sized("shop", 1 << 19)});
    // Makes sure that bundles are missing; otherwise the change would have no reason to open the
    // window.
    ASSERT_TRUE(State().NeedDownloadAssetBundle(false));
    auto& change = SceneTransitionManager::Instance();
    change.TransitionToHome(true);

    ASSERT_TRUE(RunUntilServed([] { return dynamic_cast<AsyncConfirm*>(Stack().Top()) != nullptr; }))
        << "no size question";
    EXPECT_NE(GetEngine().GetScenes().ActiveSceneName(), "Home") << "the home waits for its bundles";
    FinishAnimations();
    ASSERT_TRUE(_input.ClickButton(ButtonPath("AsyncConfirmDialog", "Ok")));
    // Waits for the transition to end as well, since the scene's name alone does not show that it
    // has finished.
    ASSERT_TRUE(RunUntilServed(
        [&] { return GetEngine().GetScenes().ActiveSceneName() == "Home" && !change.IsTransitioning(); }));
    // The home was loaded with its bundles in place, so the next change to it has nothing to
    // download.
    EXPECT_FALSE(State().NeedDownloadAssetBundle(false));
}

}  // namespace
