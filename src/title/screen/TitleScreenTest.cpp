#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/dialogs/AsyncConfirm.h"
#include "app/dialogs/CommonMessage.h"
#include "app/dialogs/CommonPopup.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/TouchBlocker.h"
#include "app/stack/UITemplates.h"
#include "app/text/TextManager.h"
#include "assets/AssetDownloadPresenter.h"
#include "devserver/DemoDelivery.h"
#include "devserver/NoticeSide.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/codec/Serializer.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/input/PointerEventData.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/platform/UrlOpener.h"
#include "engine/testing/ByteLiterals.h"
#include "engine/ui/RectTransform.h"
#include "masterdata/MasterData.h"
#include "net/ApiInfo.h"
#include "net/AppEnvironment.h"
#include "net/ApplicationStatus.h"
#include "net/ClientHooks.h"
#include "playerdata/PlayerDataServices.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/app/SceneFlow.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "playerdata/app/testing/SceneFlowFixture.h"
#include "playerdata/puzzle/SpotSave.h"
#include "playerdata/testing/StoredForms.h"
#include "playerdata/tutorial/TutorialSave.h"
#include "store/ItemData.h"
#include "store/ItemType.h"
#include "store/SaveName.h"
#include "title/analytics/SdkManager.h"
#include "title/screen/TitlePresenter.h"
#include "title/support/SupportMenuPresenter.h"
#include "title/terms/TermsOfUseDialog.h"
#include "title/testing/TitleFixture.h"
#include "title/webview/WebView.h"

namespace {

using devserver::ScriptedReply;
using Tarka::Network::ApiName;
using Tarka::Network::ApplicationStatus;
using Tarka::Setting::MasterData;

// The title as a player meets it: the game composed as start-up composes it with the real scene flow, the
// stand-in server on loopback as the game, notice and delivery server, and the title scene loaded. Taps
// land on the screen, dialogs are answered by their buttons, and what the road did is read back from the
// scene, the dialogs, the server's log and the data folder.
class TitleScreenTest : public title_testing::TitleFixture {
protected:
    void SetUp() override {
        withServer = true;
        TitleFixture::SetUp();
        auto& engine = GetEngine();
        engine.DontDestroyOnLoad(*engine.Instantiate(Nimbel::UI::UITemplates::Managers));
        // The fatal replies' dialogs change scene as in the program.
        SceneFlow::FillClientHooks();
        if (recordDownloads) PlayerDataServices::DownloadScreen.Set(downloads);
        engine::UrlOpener::Reset();
        ASSERT_TRUE(engine.GetScenes().LoadScene("Title"));
        ASSERT_TRUE(WaitForTitle());
    }

    static std::string Scene() { return engine::Engine::Instance().GetScenes().ActiveSceneName(); }
    TitlePresenter* Presenter() {
        engine::GameObject* title = Find("Title");
        return title ? title->GetComponent<TitlePresenter>() : nullptr;
    }
    // Until a title scene has started and no scene change runs.
    bool WaitForTitle() {
        return RunUntilServed([this] {
            TitlePresenter* presenter = Presenter();
            return Scene() == "Title" && presenter && presenter->IsStarted() &&
                   !SceneTransitionManager::Instance().IsTransitioning();
        });
    }
    bool WaitForHome() {
        return RunUntilServed(
            [] { return Scene() == "Home" && !SceneTransitionManager::Instance().IsTransitioning(); });
    }
    TitleModel& Model() { return *Presenter()->Model(); }
    std::string Text(const std::string& child) {
        return Find("Title/" + child)->GetComponent<engine::Text>()->GetText();
    }

    void TapTitle() {
        auto* rect = Find("Title/TapScreen")->GetComponent<engine::RectTransform>();
        _input.Tap(engine::testing::InputDriver::ScreenCenterOf(*rect));
    }
    int StartSounds() {
        int count = 0;
        for (const engine::AudioEvent& event : engine::AudioRecorder::Events())
            count += event.clip == TitlePresenter::StartSeName ? 1 : 0;
        return count;
    }
    // Opens the terms page, closes it and agrees, as the dialog asks.
    void AgreeToTerms() {
        FinishAnimations();
        ASSERT_NE(Top<TermsOfUseDialog>(), nullptr) << "the terms of use are asked first";
        ASSERT_TRUE(Tap("TermsOfUseDialog", "TermsOfUse"));
        RunFrames(2);
        auto* page = Top<WebView>();
        ASSERT_NE(page, nullptr);
        page->OnClose();
        ASSERT_TRUE(
            RunUntil([] { return !engine::testing::InputDriver::FindPath(WindowPath("WebView")); }, 120));
        FinishAnimations();
        ASSERT_TRUE(Tap("TermsOfUseDialog", "Agree"));
    }
    // The road of a first start up to the home scene.
    void FirstStart() {
        TapTitle();
        if (!User().Terms->TermsOfUseAgreement) AgreeToTerms();
        ASSERT_TRUE(WaitForHome());
    }
    // Back to a fresh title, as a later start of the app would show it.
    void BackToTitle() {
        SceneTransitionManager::Instance().TransitionToTitle();
        ASSERT_TRUE(WaitForTitle());
        Server().ClearRequests();
        Server().Notice().ClearRequests();
    }
    // Closes the dialog on top with its OK and waits for what follows to settle.
    void CloseTop(const std::string& window) {
        WaitUntilIdle();
        ASSERT_TRUE(Tap(window, "Ok"));
        FinishAnimations();
    }
    // Where a case of the road starts: a device with no account (the save and the table stamp gone, as
    // on a first start), or one whose account is made and has been home.
    enum class Start { NoAccount, Account };
    void StartFrom(Start start) {
        if (start == Start::NoAccount) {
            engine::PersistentData::Delete(SaveName::UserSave);
            ASSERT_TRUE(MasterData::Instance().ResetUpdatedTime());
            UserManager::ResetInstance();
            BackToTitle();
        } else if (!User().IsValidUser()) {
            FirstStart();
            BackToTitle();
        }
    }
    // The user save as the next start of the app reads it from "us.pbs".
    static std::shared_ptr<UserSave> Saved() {
        UserManager::ResetInstance();
        return UserManager::Instance().User;
    }
    std::size_t Sent(const std::string& path) { return Server().RequestsTo(path).size(); }
    static bool Exists(const std::string& path) { return engine::PersistentData::Exists(path); }
    // The table cache files of the master folder.
    static std::size_t TableFiles() {
        std::size_t files = 0;
        if (!engine::PersistentData::DirectoryExists("master")) return files;
        for (const auto& entry :
             std::filesystem::directory_iterator(*engine::PersistentData::Root() / "master"))
            files += entry.path().extension() == ".pdt" ? 1 : 0;
        return files;
    }

    // The download window records what it was asked to show, unless the test takes the real one.
    bool recordDownloads = true;
    playerdata_testing::FakeDownloadScreen downloads;
};

TEST_F(TitleScreenTest, AFirstStartAgreesRegistersUploadsDownloadsAndGoesHome) {
    EXPECT_EQ(Text("UserId"), "ID:") << "no save yet";
    EXPECT_EQ(Text("Version"), "Ver." + engine::Device::AppVersion());
    // Bundles are listed, but a player in the tutorial goes home without them.
    Server().SetAssetList({"deco-" + std::string(32, '0') + "-x"}, 5);

    FirstStart();

    const auto registers = Server().RequestsTo("/register");
    ASSERT_EQ(registers.size(), 1u);
    const nlohmann::json device = nlohmann::json::parse(registers[0].body)["device"];
    EXPECT_EQ(device["token"], "");
    EXPECT_EQ(Sent("/login"), 0u);
    const auto uploads = Server().RequestsTo("/profile/update");
    ASSERT_EQ(uploads.size(), 1u);
    const nlohmann::json profile = nlohmann::json::parse(uploads[0].body);
    EXPECT_EQ(profile["user_name"], "Player1") << "id 100001 modulo 10000";
    EXPECT_EQ(profile["user_icon"], 1);
    const auto tables = Server().RequestsTo("/datatable");
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].query, "suffix=en");
    EXPECT_TRUE(downloads.openings.empty()) << "no bundle check while the tutorial is unfinished";

    // The saves: the account, the agreement and the uploaded flag; the tables, both texts and the stamp.
    auto saved = Saved();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Profile->Id, 100001);
    EXPECT_EQ(saved->Profile->UserName, "Player1");
    EXPECT_TRUE(saved->Profile->ProfileUpdated);
    EXPECT_TRUE(saved->Terms->TermsOfUseAgreement);
    EXPECT_TRUE(Exists("ab.pbs")) << "the registration's bundle list changed";
    EXPECT_FALSE(Exists("nt.pbs")) << "the news check writes nothing";
    for (const char* file : {"us.pbs", "master/mst.pbs", "master/text_en.ls", "master/text_ja.ls"})
        EXPECT_TRUE(Exists(file)) << file;
    std::size_t tableFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(*engine::PersistentData::Root() / "master"))
        tableFiles += entry.path().extension() == ".pdt" ? 1 : 0;
    EXPECT_EQ(tableFiles, 31u);
    EXPECT_EQ(TableFiles(), 31u);
    EXPECT_TRUE(MasterData::HasData());
    EXPECT_EQ(MasterData::Instance().UpdatedAt(), 1767225600);
    // The first tap started the attribution SDK; the daily status went out with the empty balance.
    ASSERT_NE(SdkManager::Instance(), nullptr);
    EXPECT_TRUE(SdkManager::Instance()->IsInitialized());
    const engine::AnalyticsEvent* daily = nullptr;
    for (const auto& event : engine::Analytics::Events()) {
        if (event.name == "user_daily_status") daily = &event;
    }
    ASSERT_NE(daily, nullptr);
    for (const auto& [name, value] : daily->parameters) {
        if (name == "ruby_free" || name == "ruby_paid") {
            EXPECT_EQ(value, engine::AnalyticsEvent::Value(int64_t{0})) << name;
        }
    }
    EXPECT_FALSE(ApplicationStatus::ShouldUpdateDatatable());

    // The next start logs in with what was saved and asks for nothing else the save already has.
    BackToTitle();
    EXPECT_EQ(Text("UserId"), "ID:100001");
    TapTitle();
    ASSERT_TRUE(WaitForHome());
    ASSERT_EQ(Sent("/login"), 1u);
    const nlohmann::json login = nlohmann::json::parse(Server().RequestsTo("/login")[0].body);
    EXPECT_EQ(login["user_id"], 100001);
    EXPECT_EQ(login["password"], *saved->Profile->Password);
    for (const char* path : {"/register", "/profile/update", "/datatable"}) EXPECT_EQ(Sent(path), 0u) << path;
}

TEST_F(TitleScreenTest, ASaveWithoutAValidAccountRegistersAgainAndALoginReplyChangesNothing) {
    FirstStart();
    struct Case {
        const char* what;
        int32_t id;
        std::string password;
    } const cases[] = {{"id -1", -1, "secret"}, {"empty password", 100001, ""}};
    int32_t expectedId = 100001;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BackToTitle();
        User().UpdateUser(c.id, c.password);
        User().Profile->UserName = "Kept";
        ASSERT_TRUE(User().Save());
        TapTitle();
        ASSERT_TRUE(WaitForHome());
        EXPECT_EQ(Sent("/register"), 1u);
        EXPECT_EQ(Sent("/login"), 0u);
        EXPECT_EQ(User().Profile->Id, ++expectedId);
        EXPECT_EQ(User().Profile->UserName, "Player" + std::to_string(expectedId % 10000));
        // The new account's profile goes up as on a first start, although the old one's had.
        const auto uploads = Server().RequestsTo("/profile/update");
        ASSERT_EQ(uploads.size(), 1u);
        EXPECT_EQ(nlohmann::json::parse(uploads[0].body)["user_name"], *User().Profile->UserName);
        EXPECT_TRUE(Saved()->Profile->ProfileUpdated);
    }

    // A login reply that names another account leaves the saved one as it is; one whose bundle list
    // lacks its values applies nothing of it and still clears the asset flag.
    BackToTitle();
    const std::string password = *User().Profile->Password;
    const int32_t bundleStamp = UserManager::Instance().AssetBundle->UpdatedAt();
    ApplicationStatus::SetShouldUpdateAsset(true);
    Server().Script(ApiName::AccountLogin,
                    ScriptedReply::Ok(R"({"user_id":7,"password":"other","asset":{"updated_at":9}})"));
    TapTitle();
    ASSERT_TRUE(WaitForHome());
    EXPECT_EQ(Sent("/login"), 1u);
    EXPECT_FALSE(ApplicationStatus::ShouldUpdateAsset());
    EXPECT_EQ(User().Profile->Id, expectedId);
    EXPECT_EQ(Saved()->Profile->Password, password);
    EXPECT_EQ(UserManager::Instance().AssetBundle->UpdatedAt(), bundleStamp);
}

TEST_F(TitleScreenTest, ASaveWithOneMemberThatDoesNotDecodeKeepsTheAccountAndTheProgress) {
    FirstStart();
    BackToTitle();
    User().Spot->SetSpotLevel(2, 3);
    User().Spot->SetPlayCount(2, 4);
    ASSERT_TRUE(User().Save());
    const int32_t id = User().Profile->Id;
    const std::string password = *User().Profile->Password;
    // The item store's element holds a count that no 32-bit count holds.
    playerdata_testing::SaveStoredForm(
        playerdata_testing::UserSaveFormWith(User(), 10, playerdata_testing::ItemsWithAnOutOfRangeBooster()));

    // The next start of the app reads the save anew; the title knows the player and logs in.
    UserManager::ResetInstance();
    BackToTitle();
    EXPECT_EQ(Text("UserId"), "ID:" + std::to_string(id));
    TapTitle();
    ASSERT_TRUE(WaitForHome()) << "the terms are not asked again";
    EXPECT_EQ(Sent("/register"), 0u);
    EXPECT_EQ(Sent("/login"), 1u);
    const auto saved = Saved();
    EXPECT_EQ(saved->Profile->Id, id);
    EXPECT_EQ(saved->Profile->Password, password);
    EXPECT_EQ(saved->Spot->GetProgress(2), SpotSave::Progress(3, 4));
    EXPECT_TRUE(saved->Terms->TermsOfUseAgreement);
    EXPECT_FALSE(Exists("us.pbs.unreadable"));
}

TEST_F(TitleScreenTest, ASaveThatDoesNotDecodeIsKeptAsideAndTheNewAccountNeverWritesOverIt) {
    FirstStart();
    BackToTitle();
    const std::string kept = "us.pbs.unreadable";
    struct Case {
        const char* what;
        engine::codec::Bytes stored;
    } const cases[] = {
        {"a text where the record belongs", engine::codec::Serializer::Serialize(std::string("later"))},
        {"an array cut short", engine::testing::Hex({0xdc, 0x00, 0x13, 0x93})},
    };
    std::vector<uint8_t> first;
    int32_t expectedId = User().Profile->Id;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        playerdata_testing::SaveStoredForm(c.stored);
        const std::vector<uint8_t> stored = engine::PersistentData::Read(SaveName::UserSave).data;
        if (first.empty()) first = stored;
        engine::LogCapture log;
        UserManager::ResetInstance();
        BackToTitle();
        // Nothing of the player is left to read: the terms come again and a new account is made.
        FirstStart();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "us.pbs gives no record"));
        EXPECT_EQ(Sent("/register"), 1u);
        EXPECT_EQ(Saved()->Profile->Id, ++expectedId);
        // The first save that failed stays as it was, whatever was written or failed after it.
        ASSERT_TRUE(Exists(kept));
        EXPECT_EQ(engine::PersistentData::Read(kept).data, first);
        BackToTitle();
    }
}

TEST_F(TitleScreenTest, MaintenanceOnLoginShowsThePlannedEndAndTheNextTapRetries) {
    FirstStart();
    BackToTitle();
    UseTimeZone("UTC");
    Server().Notice().SetMaintenanceText("1699999980\n");
    Server().Script(ApiName::AccountLogin, ScriptedReply::Maintenance());
    TapTitle();
    ASSERT_TRUE(RunUntilServed([] { return Top<CommonMessage>() != nullptr; }));
    WaitUntilIdle();
    EXPECT_EQ(TopBody(), "Maintenance is planned to end at 22:13 on 11/14.");
    EXPECT_EQ(Stack().Count(), 1) << "the title's notice alone, no client dialog";
    const auto notices = Server().Notice().Requests();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].path, "/notice/production/maintenance.txt");
    EXPECT_FALSE(Model().IsLoading());
    CloseTop("CommonMessageSmall");
    EXPECT_EQ(Scene(), "Title") << "the notice keeps the title";

    TapTitle();
    ASSERT_TRUE(WaitForHome());
    EXPECT_EQ(Sent("/login"), 2u);
}

TEST_F(TitleScreenTest, NetworkAndServerErrorsWaitForTheClientsDialogWhichReloadsTheTitle) {
    // Each case starts from the save it needs, whatever the case before it left: a device without an
    // account goes through the registration, the upload and the tables; one with an account logs in.
    struct Case {
        const char* what;
        Start start;
        ApiName api;
        ScriptedReply reply;
    };
    const Case cases[] = {
        {"register fails", Start::NoAccount, ApiName::AccountRegister, ScriptedReply::Error(500, 9999)},
        {"the profile upload fails", Start::NoAccount, ApiName::ProfileUpdate,
         ScriptedReply::Error(500, 9999)},
        {"the tables fail", Start::NoAccount, ApiName::DatatableGet, ScriptedReply::Error(500, 9999)},
        {"maintenance during the download", Start::NoAccount, ApiName::DatatableGet,
         ScriptedReply::Maintenance()},
        {"the connection drops at login", Start::Account, ApiName::AccountLogin, ScriptedReply::Dropped()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartFrom(c.start);
        Server().ClearRequests();
        Server().Script(c.api, ScriptedReply(c.reply));
        TapTitle();
        if (!User().Terms->TermsOfUseAgreement) AgreeToTerms();
        ASSERT_TRUE(RunUntilServed([] { return Top<CommonMessage>() != nullptr; }));
        WaitUntilIdle();
        EXPECT_EQ(Server().RequestsTo(Tarka::Network::ApiInfo::Of(c.api).path).size(), 1u);
        engine::GameObject* before = Find("Title");
        EXPECT_TRUE(Model().IsLoading()) << "taps wait for the dialog";
        EXPECT_NE(Scene(), "Home");

        const std::string window = Top<CommonMessage>()->GetGameObject().Name();
        CloseTop(window);
        ASSERT_TRUE(WaitForTitle());
        EXPECT_NE(Find("Title"), before) << "a fresh title scene";
        EXPECT_FALSE(Model().IsLoading());
    }
    // The road still leads home afterwards.
    TapTitle();
    ASSERT_TRUE(WaitForHome());
}

TEST_F(TitleScreenTest, TheTablesAreFetchedWhenTheLatestReplyAsksOrATableIsMissing) {
    FirstStart();
    struct Case {
        const char* what;
        bool updateHeader;
        bool dropTable;
        bool resetStamp;
        bool fetched;
    } const cases[] = {
        {"nothing asks", false, false, false, false},
        {"the login reply asks", true, false, false, true},
        {"a table is missing", false, true, false, true},
        // As after a language change: the server sees stamp 0 and asks for the tables.
        {"the stamp was reset", false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BackToTitle();
        if (c.updateHeader) {
            Server().Script(
                ApiName::AccountLogin,
                ScriptedReply::Ok(R"({"user_id":100001})").WithHeader("X-Datatable-Update-Required", "true"));
        }
        if (c.dropTable) MasterData::Instance().Master().Quest.reset();
        if (c.resetStamp) {
            ASSERT_TRUE(MasterData::Instance().ResetUpdatedTime());
        }
        TapTitle();
        ASSERT_TRUE(WaitForHome());
        EXPECT_EQ(Sent("/datatable"), c.fetched ? 1u : 0u);
        EXPECT_TRUE(MasterData::HasData());
        EXPECT_FALSE(ApplicationStatus::ShouldUpdateDatatable());
    }

    // An equal stamp rebuilds the tables but writes no "mst.pbs" (removed here, it stays away); both
    // texts are written and only the current language is live.
    BackToTitle();
    ASSERT_TRUE(engine::PersistentData::Delete("master/mst.pbs"));
    ASSERT_TRUE(engine::PersistentData::Delete("master/text_ja.ls"));
    Server().Script(
        ApiName::AccountLogin,
        ScriptedReply::Ok(R"({"user_id":100001})").WithHeader("X-Datatable-Update-Required", "true"));
    TapTitle();
    ASSERT_TRUE(WaitForHome());
    EXPECT_EQ(Sent("/datatable"), 1u);
    EXPECT_FALSE(Exists("master/mst.pbs"));
    EXPECT_TRUE(Exists("master/text_ja.ls"));
    EXPECT_EQ(TextManager::Get("spot_1"), "Boathouse") << "the English texts are live";
}

TEST_F(TitleScreenTest, DroppedItemsButRubiesAreAddedAtTheTitle) {
    FirstStart();
    BackToTitle();
    const int32_t before = User().ManagedItem->GetCount(static_cast<int32_t>(ItemType::Booster), 1);
    User().DroppedItem->AddItem(ItemData(ItemType::Ruby, 1, 30));
    User().DroppedItem->AddItem(ItemData(ItemType::Booster, 1, 2));
    ASSERT_TRUE(User().Save());
    TapTitle();
    ASSERT_TRUE(WaitForHome());
    auto saved = Saved();
    EXPECT_FALSE(saved->DroppedItem->Any());
    EXPECT_EQ(saved->ManagedItem->GetCount(static_cast<int32_t>(ItemType::Booster), 1), before + 2);
}

TEST_F(TitleScreenTest, AnUpdateRequiredOpensTheStorePageAndNeverEntersHome) {
    FirstStart();
    BackToTitle();
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        Server().Script(
            ApiName::AccountLogin,
            ScriptedReply::Ok(R"({"user_id":100001})").WithHeader("X-Application-Update-Required", "true"));
        TapTitle();
        ASSERT_TRUE(RunUntilServed([] { return Top<CommonMessage>() != nullptr; }));
        WaitUntilIdle();
        EXPECT_EQ(TopBody(), TextManager::Get(TitleModel::RequireUpdateKey));
        EXPECT_FALSE(Model().IsLoading());
        // Any close opens the store: OK the first time, the back key the second.
        if (attempt == 0) {
            CloseTop("CommonMessage");
        } else {
            PressBack();
            FinishAnimations();
        }
        RunFrames(60);
        EXPECT_EQ(Scene(), "Title");
        ASSERT_EQ(engine::UrlOpener::Opened().size(), static_cast<std::size_t>(attempt + 1));
        EXPECT_EQ(engine::UrlOpener::Opened().back(), Tarka::Network::AppEnvironment::StoreRoot());
    }
    EXPECT_EQ(Sent("/login"), 2u) << "a later tap runs the road again";
}

TEST_F(TitleScreenTest, ATapDuringTheRoutinePlaysOnlyTheSoundAndTheBackKeyAsksToQuitWhenIdle) {
    FirstStart();
    BackToTitle();
    Server().Script(ApiName::AccountLogin,
                    ScriptedReply::Ok(R"({"user_id":100001})").WithDelay(std::chrono::milliseconds(400)));
    const int before = StartSounds();
    TapTitle();
    ASSERT_TRUE(Model().IsLoading());
    EXPECT_EQ(StartSounds(), before + 1);
    // While a request runs the connecting indicator takes the touches; between the road's requests a tap
    // reaches the tap area, which plays the sound and starts nothing.
    TapTitle();
    EXPECT_EQ(StartSounds(), before + 1) << "the connecting indicator took the tap";
    auto* tapArea = Find("Title/TapScreen")->GetComponent<Nimbel::UI::TouchBlocker>();
    for (int i = 0; i < 2; ++i) {
        engine::PointerEventData tap;
        tapArea->OnPointerClick(tap);
    }
    EXPECT_EQ(StartSounds(), before + 3) << "every tap of the tap area plays the start sound";
    // The back key while the request runs does nothing.
    ASSERT_TRUE(RunUntilServed([] { return Nimbel::UI::GlobalCanvas::IsConnecting(); }));
    PressBack();
    EXPECT_EQ(Stack().Top(), nullptr);
    ASSERT_TRUE(WaitForHome());
    EXPECT_EQ(Sent("/login"), 1u) << "the taps during the routine started nothing";

    // On the idle title the back key asks to quit; Cancel stays, Ok quits.
    BackToTitle();
    for (const char* button : {"Cancel", "Ok"}) {
        SCOPED_TRACE(button);
        PressBack();
        FinishAnimations();
        EXPECT_EQ(TopBody(), TextManager::Get(TitleModel::QuitConfirmKey));
        ASSERT_TRUE(Tap("CommonPopup", button));
        FinishAnimations();
        EXPECT_EQ(engine::Application::StopRequested(), std::string(button) == "Ok");
    }
}

TEST_F(TitleScreenTest, TheSupportButtonOpensTheSupportMenuAlsoWhileTheRoutineRuns) {
    ASSERT_TRUE(_input.ClickButton("Title/ClearCache"));
    FinishAnimations();
    ASSERT_NE(Top<SupportMenuPresenter>(), nullptr);
    Stack().Pop();
    RunFrames(2);

    // The model keeps the button open while it owns the screen.
    FirstStart();
    BackToTitle();
    Server().Script(ApiName::AccountLogin,
                    ScriptedReply::Ok(R"({"user_id":100001})").WithDelay(std::chrono::milliseconds(200)));
    TapTitle();
    ASSERT_TRUE(Model().IsLoading());
    Model().OpenSupport();
    RunFrames(2);
    EXPECT_NE(Top<SupportMenuPresenter>(), nullptr);
}

TEST_F(TitleScreenTest, ARefusedNameIsToldAndTheTitleComesBack) {
    Server().Script(ApiName::ProfileUpdate, ScriptedReply::Error(400, 2061, "Censored"));
    TapTitle();
    AgreeToTerms();
    ASSERT_TRUE(RunUntilServed([] { return Top<CommonMessage>() != nullptr; }));
    WaitUntilIdle();
    EXPECT_EQ(TopBody(), TextManager::Get(TitleModel::CensoredNameKey));
    engine::GameObject* before = Find("Title");
    CloseTop("CommonMessageSmall");
    ASSERT_TRUE(WaitForTitle());
    EXPECT_NE(Find("Title"), before);
    EXPECT_EQ(Sent("/datatable"), 0u);

    // The next tap uploads again and goes on.
    TapTitle();
    ASSERT_TRUE(WaitForHome());
    EXPECT_EQ(Sent("/profile/update"), 2u);
}

TEST_F(TitleScreenTest, ADownloadWithoutTablesKeepsWhatWasThereAndReturnsToTheTitle) {
    FirstStart();
    BackToTitle();
    const int32_t stamp = MasterData::Instance().UpdatedAt();
    Server().Script(
        ApiName::AccountLogin,
        ScriptedReply::Ok(R"({"user_id":100001})").WithHeader("X-Datatable-Update-Required", "true"));
    Server().Script(ApiName::DatatableGet, ScriptedReply::Ok(R"({"datatable":{"updated_at":9}})"));
    TapTitle();
    ASSERT_TRUE(RunUntilServed([] { return Top<CommonMessage>() != nullptr; }));
    WaitUntilIdle();
    EXPECT_EQ(TopBody(), TextManager::Get("ui_api_error_connection"));
    EXPECT_EQ(MasterData::Instance().UpdatedAt(), stamp);
    EXPECT_TRUE(MasterData::HasData());
    CloseTop("CommonMessageSmall");
    ASSERT_TRUE(WaitForTitle());
}

TEST_F(TitleScreenTest, ARepliesThatDoesNotDecodeIsToldAsALostConnectionAndTheNextTapGoesOn) {
    // In this order each case finds the road where it needs it: the registration fails twice, then
    // succeeds and the tables fail; the next runs log in.
    struct Case {
        const char* what;
        ApiName api;
        std::string body;
        bool failCacheWrite;
    };
    const Case cases[] = {
        {"/register: not JSON", ApiName::AccountRegister, "<html>busy</html>", false},
        {"/register: a float into an integer", ApiName::AccountRegister,
         R"({"user_id":100001.5,"password":"pw"})", false},
        {"/datatable: a null table among good ones", ApiName::DatatableGet,
         R"({"datatable":{"values":{"banner":"[]","setting":"null","text_en":"{\"spot_1\":\"Changed\"}"},)"
         R"("updated_at":9}})",
         false},
        {"/login: cut off", ApiName::AccountLogin, R"({"user_id":100001,"asset":{"val)", false},
        {"/datatable: a table cache that cannot be written", ApiName::DatatableGet,
         R"({"datatable":{"values":{"banner":"[]"},"updated_at":9}})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Server().ClearRequests();
        const int32_t stamp = MasterData::Instance().UpdatedAt();
        const std::string spot = TextManager::Get("spot_1");
        // The cache write is made to fail once the download has been asked for, while its reply is held.
        Server().Script(c.api, c.failCacheWrite
                                   ? ScriptedReply::Ok(c.body).WithDelay(std::chrono::milliseconds(300))
                                   : ScriptedReply::Ok(c.body));
        TapTitle();
        if (!User().Terms->TermsOfUseAgreement) AgreeToTerms();
        if (c.failCacheWrite) {
            ASSERT_TRUE(RunUntilServed([this] { return Sent("/datatable") == 1; }));
            engine::PersistentData::FailNext(engine::FileOperation::Write);
        }
        ASSERT_TRUE(RunUntilServed([] { return Top<CommonMessage>() != nullptr; }));
        WaitUntilIdle();
        EXPECT_EQ(TopBody(), TextManager::Get("ui_api_error_connection"));
        EXPECT_EQ(Stack().Count(), 1);
        EXPECT_EQ(Server().RequestsTo(Tarka::Network::ApiInfo::Of(c.api).path).size(), 1u);

        // Nothing of the reply is applied: no account from a failed registration, no table, text or stamp.
        if (c.api == ApiName::AccountRegister) {
            EXPECT_FALSE(UserSave::Exist());
            EXPECT_FALSE(User().IsValidUser());
        } else {
            EXPECT_TRUE(UserSave::Exist());
        }
        EXPECT_EQ(MasterData::Instance().UpdatedAt(), stamp);
        EXPECT_FALSE(MasterData::HasData());
        EXPECT_EQ(TableFiles(), 0u);
        EXPECT_EQ(TextManager::Get("spot_1"), spot);
        EXPECT_FALSE(Exists("master/text_en.ls"));

        // Its OK brings back a fresh title that takes taps.
        engine::GameObject* before = Find("Title");
        CloseTop("CommonMessageSmall");
        ASSERT_TRUE(WaitForTitle());
        EXPECT_NE(Find("Title"), before);
        EXPECT_FALSE(Model().IsLoading());
    }

    TapTitle();
    ASSERT_TRUE(WaitForHome());
    EXPECT_TRUE(MasterData::HasData());
    EXPECT_EQ(TextManager::Get("spot_1"), "Boathouse");
}

TEST_F(TitleScreenTest, TheStartSoundPlaysAfterTheModelHasTakenTheTap) {
    // The terms dialog is built inside the model's tap handler: the sounds played by then tell the order.
    const std::string name = Nimbel::UI::PrefabRegister().TermsOfUseDialog;
    engine::TemplateRegistry shipped;
    TermsOfUseDialog::RegisterTemplate(shipped);
    int soundsWhenBuilt = -1;
    GetEngine().GetTemplates().Register(name, [&] {
        soundsWhenBuilt = StartSounds();
        return shipped.Build(name);
    });
    const int before = StartSounds();
    TapTitle();
    ASSERT_NE(Top<TermsOfUseDialog>(), nullptr);
    EXPECT_EQ(soundsWhenBuilt, before) << "the sound played before the model took the tap";
    EXPECT_EQ(StartSounds(), before + 1);
}

// The title with the real download window on the way home, over the demo's bundles on the stand-in
// delivery network.
class TitleDownloadTest : public TitleScreenTest {
protected:
    void SetUp() override {
        recordDownloads = false;
        TitleScreenTest::SetUp();
        devserver::BuildDemoDelivery(_delivery.Path());
        ASSERT_TRUE(Server().ServeDelivery(_delivery.Path()));
    }
    static AssetDownloadPresenter* Window() { return Top<AssetDownloadPresenter>(); }

private:
    engine::ScratchFolder _delivery;
};

TEST_F(TitleDownloadTest, TheBackKeyOnTheDownloadWindowGivesTheTitleBackAndTheNextTapGoesHome) {
    FirstStart();  // in the tutorial: home without the bundles
    ASSERT_TRUE(UserManager::Instance().AssetBundle->NeedDownloadAssetBundle(false));
    TutorialSave& tutorial = *User().Tutorial;
    for (int i = 0; i < 30 && !tutorial.IsFinished(); ++i) tutorial.Next();
    ASSERT_TRUE(tutorial.IsFinished());
    BackToTitle();

    // The size table comes slowly, so that the window is on top when the back key comes.
    Server().ScriptDelivery("asset_info.json",
                            devserver::DeliveryFault::Slow(16, std::chrono::milliseconds(50)));
    engine::GameObject* title = Find("Title");
    TapTitle();
    ASSERT_TRUE(RunUntilServed([] { return Window() != nullptr; }));
    FinishAnimations();
    PressBack();
    ASSERT_TRUE(RunUntilServed([] { return Stack().Empty(); }, 200));
    RunFrames(60);
    EXPECT_EQ(Scene(), "Title");
    EXPECT_EQ(Find("Title"), title) << "no scene change";
    EXPECT_FALSE(Model().IsLoading()) << "the title takes taps again";
    EXPECT_TRUE(UserManager::Instance().AssetBundle->NeedDownloadAssetBundle(false));

    // The next tap runs the road again, through the window to the home scene.
    TapTitle();
    ASSERT_TRUE(RunUntilServed([] { return Top<AsyncConfirm>() != nullptr; })) << "no size question";
    EXPECT_EQ(Sent("/login"), 2u);
    FinishAnimations();
    ASSERT_TRUE(Tap("AsyncConfirmDialog", "Ok"));
    ASSERT_TRUE(WaitForHome());
    EXPECT_FALSE(UserManager::Instance().AssetBundle->NeedDownloadAssetBundle(false));
}

}  // namespace
