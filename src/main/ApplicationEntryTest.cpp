/*
 * Tests the program's start-up on two levels. The in-process cases seed a data folder through the
 * store helpers, run the real hooks for three frames on a manual clock, then look at the
 * singletons and at the files left behind. The ProgramTest cases start the built program as a
 * child process and judge it by exit code, stored files or log, since its memory cannot be seen
 * from here; two of them also need a server on loopback. Singletons outlive a run, so they are
 * reset after each case and, where one case runs start-up twice, between the runs.
 */
#include "main/ApplicationEntry.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/device/PerformanceSettings.h"
#include "app/text/Language.h"
#include "app/text/TextManager.h"
#include "devserver/DemoDelivery.h"
#include "devserver/DevServer.h"
#include "engine/codec/Bytes.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/Device.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "masterdata/MasterData.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/puzzle/SpotSave.h"
#include "playerdata/testing/GameFixture.h"
#include "playerdata/testing/StoredForms.h"
#include "store/LocalData.h"
#include "store/SaveFolder.h"
#include "store/SaveName.h"

namespace {

namespace fs = std::filesystem;
using Tarka::DataType::Language;

using Files = std::map<std::string, std::string>;

// Every file below the folder with its bytes.
Files ReadFiles(const fs::path& folder) {
    // A missing folder gives an empty map, the same as a folder without files, so a first run can
    // be compared with Files{} whether or not it created the directory. Keys are paths relative to
    // the folder, such as "us.pbs", and values are whole contents, so comparing two snapshots
    // notices a changed byte as well as a new or lost file.
    Files files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), folder).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

// The program's start-up on the harness: the same composition, hooks and entry scene as the program,
// over a data folder of the test's own, frames on the manual clock.
class ApplicationEntryTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dataFolder = TempDir() / "data";
        options.dataFolder = dataFolder;
        options.clock = std::make_shared<engine::ManualClock>();
        // Ends Run() after three frames. The kept-objects test reads the scene in frame 3, so a
        // smaller limit would leave its results empty.
        options.maxFrames = 3;
        ApplicationEntry::Install(options);
        // The versions stored by the in-process cases are measured against this one: 1.2.0 counts
        // as unchanged, 1.1.0 and 1.0.9 as an update.
        engine::Device::SetAppVersion("1.2.0");
    }
    void TearDown() override {
        // What start-up put into the singletons is still there after Run(), so the reset covers
        // the program's whole folder table; otherwise the next case would begin with this one's
        // player and language.
        playerdata_testing::GameSetUp::ResetGlobals(ApplicationEntry::Folders);
        EngineFixture::TearDown();
    }

    // Writes a user save and a master stamp into the data folder as an earlier run left them.
    void StoreEarlierRun(const std::function<void(UserSave&)>& change, std::int32_t masterStamp = 1234) {
        // Composes the game just long enough to write the two files, and Stop takes the
        // composition down again so that Run() builds its own. The root is set after Start and
        // before the first save, which puts the files where Run() will look. The helper returns
        // void because gtest's ASSERT_ macros leave the enclosing function with a plain return.
        playerdata_testing::GameSetUp game;
        game.Start();
        ASSERT_TRUE(engine::PersistentData::SetRoot(dataFolder));
        UserSave user;
        change(user);
        ASSERT_TRUE(user.Save());
        ASSERT_TRUE(Tarka::Setting::MasterData(masterStamp).Save());
        game.Stop();
    }

    // As StoreEarlierRun, with the stored element at `position` holding `element` in place of the member.
    void StoreEarlierForm(const std::function<void(UserSave&)>& change, std::size_t position,
                          const engine::codec::Bytes& element) {
        // The user is changed like any other, then stored with one element swapped, so the damage
        // is confined to a single member and the record around it stays well formed. The stamp is
        // fixed at 1234, the default of StoreEarlierRun.
        playerdata_testing::GameSetUp game;
        game.Start();
        ASSERT_TRUE(engine::PersistentData::SetRoot(dataFolder));
        UserSave user;
        change(user);
        playerdata_testing::SaveStoredForm(playerdata_testing::UserSaveFormWith(user, position, element));
        ASSERT_TRUE(Tarka::Setting::MasterData(1234).Save());
        game.Stop();
    }

    // Runs start-up and the frames in this process, so singletons can be inspected once it
    // returns.
    int Run() { return engine::Application::Run(options); }

    // The stamp "mst.pbs" holds, read with the composition's own key.
    std::int32_t StoredMasterStamp() {
        // Loads the file directly instead of asking MasterData::Instance(), whose value in memory
        // could differ from what was written. No root is set here or in StoredUser: each test that
        // calls them has called one of the store helpers first.
        playerdata_testing::GameSetUp game;
        game.Start();
        const auto stamp =
            Nimbel::LocalData::Load<Tarka::Setting::MasterData>(SaveName::Master, SaveFolder::MasterData)
                .UpdatedAt();
        game.Stop();
        return stamp;
    }
    // Each call reads the save from disk again into an object separate from UserManager's, so it
    // shows what was written and not what start-up holds in memory.
    std::shared_ptr<UserSave> StoredUser() {
        playerdata_testing::GameSetUp game;
        game.Start();
        auto user = Nimbel::LocalData::Load<std::shared_ptr<UserSave>>(SaveName::UserSave);
        game.Stop();
        return user;
    }

    // Shared by the run, the store helpers and the file checks; all must agree on it, or a seeded
    // save would look like a first run.
    fs::path dataFolder;
    engine::ApplicationOptions options;
};

// Two device languages in one case: Japanese has texts of its own, while French has none here and
// falls back to "en".
TEST_F(ApplicationEntryTest, AFirstRunLoadsOnlyTheDefaultLanguagesTextsAndTouchesNoSave) {
    for (auto [system, suffix] : {std::pair{engine::SystemLanguage::Japanese, "ja"},
                                  std::pair{engine::SystemLanguage::French, "en"}}) {
        SCOPED_TRACE(suffix);
        // Each pass has to be a first run, so the folder is emptied here and the singletons are
        // reset at the end of the loop body. Without that reset the second pass would start with
        // the first one's language and texts.
        fs::remove_all(dataFolder);
        engine::Device::SetLanguage(system);
        EXPECT_EQ(Run(), 0);
        EXPECT_EQ(Language::Current, suffix);
        // The suffix is a const char*, so it is wrapped in a string to compare characters and not
        // addresses.
        EXPECT_EQ(TextManager::Get("ui_cancel"), std::string(suffix) == "ja" ? "キャンセル" : "Cancel");
        EXPECT_FALSE(UserManager::HasInstance()) << "the saves were loaded";
        EXPECT_EQ(ReadFiles(dataFolder), Files{}) << "a file was written";
        playerdata_testing::GameSetUp::ResetGlobals(ApplicationEntry::Folders);
    }
}

// The order of steps carries the proof. A stamp of 55 is on disk while start-up runs and is
// deleted before Instance() is asked. Had start-up used the master data, the singleton would still
// hold 55; as this is its first use, it finds no file and reports 0.
TEST_F(ApplicationEntryTest, AFirstRunReadsNoMasterData) {
    // A stamp left without a save would be read by the master data's first use.
    playerdata_testing::GameSetUp game;
    game.Start();
    ASSERT_TRUE(engine::PersistentData::SetRoot(dataFolder));
    ASSERT_TRUE(Tarka::Setting::MasterData(55).Save());
    game.Stop();

    EXPECT_EQ(Run(), 0);
    engine::PersistentData::Delete("master/mst.pbs");
    EXPECT_EQ(Tarka::Setting::MasterData::Instance().UpdatedAt(), 0) << "start-up read the stamp";
}

// The stored 1.2.0 equals the running version, so start-up takes the loading path but skips the
// branch that resets the stamp and saves the user.
TEST_F(ApplicationEntryTest, ASaveOfTheSameVersionIsLoadedAndNothingIsWritten) {
    StoreEarlierRun([](UserSave& user) {
        user.UpdateUser(3, "pw");
        user.Profile->Language = "ja";
        user.Profile->VersionData->SavedAppVersion = "1.2.0";
    });
    // Taken after seeding and before the run, so that the last check compares every file byte for
    // byte, including the user save and the stamp.
    const Files before = ReadFiles(dataFolder);
    EXPECT_EQ(Run(), 0);
    ASSERT_TRUE(UserManager::HasInstance());
    EXPECT_EQ(UserManager::Instance().User->Profile->Id, 3);
    EXPECT_EQ(Language::Current, "ja");
    EXPECT_EQ(TextManager::Get("ui_cancel"), "キャンセル");
    EXPECT_EQ(Tarka::Setting::MasterData::Instance().UpdatedAt(), 1234) << "the stamp was read";
    EXPECT_EQ(ReadFiles(dataFolder), before);
}

// With 1.1.0 stored and 1.2.0 running, the update branch is taken. The stamp falls from 1234 to 0,
// checked both in the singleton and in the file, because a reset kept only in memory would be lost
// if the app closed before the title fetched the tables.
TEST_F(ApplicationEntryTest, ANewVersionAsksForEveryTableAgainAndKeepsTheVersion) {
    StoreEarlierRun([](UserSave& user) {
        user.UpdateUser(3, "pw");
        user.Profile->Language = "en";
        user.Profile->VersionData->SavedAppVersion = "1.1.0";
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Tarka::Setting::MasterData::Instance().UpdatedAt(), 0);
    EXPECT_EQ(StoredMasterStamp(), 0);
    EXPECT_EQ(StoredUser()->Profile->VersionData->SavedAppVersion, "1.2.0");
    EXPECT_EQ(StoredUser()->Profile->Id, 3);
}

// One bad member does not make the save count as unreadable, so start-up still writes it. The
// stored version turning from 1.1.0 to 1.2.0 shows that the file really was rewritten, which makes
// the id, password and spot progress read back here values that survived both the load and the
// save. The case after this one covers a save that fails as a whole.
TEST_F(ApplicationEntryTest, AMemberThatDoesNotDecodeCostsOnlyItselfWhenANewVersionWritesTheSave) {
    StoreEarlierForm(
        [](UserSave& user) {
            user.UpdateUser(3, "pw");
            user.Spot->SetSpotLevel(101, 2);
            user.Spot->SetPlayCount(101, 3);
            user.Profile->VersionData->SavedAppVersion = "1.1.0";
        },
        10, playerdata_testing::ItemsWithAnOutOfRangeBooster());
    EXPECT_EQ(Run(), 0);
    const auto stored = StoredUser();
    EXPECT_EQ(stored->Profile->Id, 3);
    EXPECT_EQ(stored->Profile->Password, "pw");
    EXPECT_EQ(stored->Spot->GetProgress(101), SpotSave::Progress(2, 3));
    EXPECT_EQ(stored->Profile->VersionData->SavedAppVersion, "1.2.0");
    EXPECT_FALSE(fs::exists(dataFolder / "us.pbs.unreadable"));
}

// The save is seeded normally and then replaced, so that UserSave::Exist() still holds and
// start-up takes the path of a returning player. The update branch runs, but
// IsUserSaveUnreadable() holds back user.Save(); the master data reset does not depend on it and
// still brings the stamp to 0.
TEST_F(ApplicationEntryTest, ASaveThatDoesNotDecodeIsKeptAsideAndStartUpWritesNothingOverIt) {
    StoreEarlierRun([](UserSave& user) {
        user.UpdateUser(3, "pw");
        user.Profile->VersionData->SavedAppVersion = "1.1.0";
    });
    // Not of this store's key: every byte after the blocks is noise.
    const std::string damaged(64, '\x5a');
    // The stream is a temporary, closed at the end of this statement, so all 64 bytes are on disk
    // before Run() opens the file.
    std::ofstream(dataFolder / "us.pbs", std::ios::binary | std::ios::trunc) << damaged;
    EXPECT_EQ(Run(), 0);
    // One snapshot serves both checks: the bytes must remain under the original name and also be
    // present in the copy set aside.
    const Files files = ReadFiles(dataFolder);
    EXPECT_EQ(files.at("us.pbs"), damaged) << "start-up wrote over the save";
    ASSERT_EQ(files.count("us.pbs.unreadable"), 1u);
    EXPECT_EQ(files.at("us.pbs.unreadable"), damaged);
    EXPECT_EQ(StoredMasterStamp(), 0) << "the tables are still fetched again";
}

// The device is set to Japanese so that the expected "ja" can come neither from the stored "fr"
// nor from the "en" that other device languages fall back to.
TEST_F(ApplicationEntryTest, AProfileLanguageOtherThanJapaneseOrEnglishBecomesTheDefault) {
    engine::Device::SetLanguage(engine::SystemLanguage::Japanese);
    StoreEarlierRun([](UserSave& user) {
        user.Profile->Language = "fr";
        user.Profile->VersionData->SavedAppVersion = "1.0.9";
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(Language::Current, "ja");
    EXPECT_EQ(UserManager::Instance().User->Profile->Language, "ja");
    // Written at once here, since the version changed too.
    EXPECT_EQ(StoredUser()->Profile->Language, "ja");
}

// The screen and frame rate start at values start-up must change: 2340 wide against the cap of
// 1920, and 30 frames against 60. The kept objects are recorded twice, right after the hook and
// again in the title, to show both that they were created and that the scene change spared them.
TEST_F(ApplicationEntryTest, TheScreenIsCappedAndTheKeptObjectsExistBeforeTheTitleLoads) {
    engine::Screen::SetSize(2340, 1080);
    engine::Screen::SetTargetFrameRate(30);
    std::vector<std::string> keptAfterHook;
    std::vector<std::string> keptInTitle;
    std::string sceneInFrame3;
    // Copied before the option is replaced, so the wrapper can run the installed hook first and
    // then look at its result. Calling options.afterSceneLoad inside the wrapper would call the
    // wrapper itself.
    auto hook = options.afterSceneLoad;
    options.afterSceneLoad = [&] {
        hook();
        const engine::Scene& kept = GetEngine().GetScenes().KeptScene();
        for (std::size_t i = 0; i < kept.RootCount(); ++i) keptAfterHook.push_back(kept.GetRoot(i).Name());
    };
    GetEngine().AddPhaseHandler(engine::FramePhase::Update, [&] {
        // Frame 3 is the last one that maxFrames allows, which gives the scene change the most
        // time to finish.
        if (GetEngine().GetTime().FrameCount() != 3) return;
        sceneInFrame3 = GetEngine().GetScenes().ActiveSceneName();
        const engine::Scene& kept = GetEngine().GetScenes().KeptScene();
        for (std::size_t i = 0; i < kept.RootCount(); ++i) keptInTitle.push_back(kept.GetRoot(i).Name());
    });
    EXPECT_EQ(Run(), 0);

    EXPECT_EQ(Nimbel::PerformanceSettings::Width(), 1920);
    // Scaling keeps the proportions: 1080 * 1920 / 2340 is about 886.15, and the expected height
    // is the next whole pixel, 887.
    EXPECT_EQ(Nimbel::PerformanceSettings::Height(), 887);
    EXPECT_EQ(engine::Screen::RequestedResolution(), (engine::Resolution{1920, 887, true}));
    EXPECT_EQ(engine::Screen::TargetFrameRate(), 60);
    const std::vector<std::string> expected(ApplicationEntry::KeptObjects.begin(),
                                            ApplicationEntry::KeptObjects.end());
    // Comparing whole vectors checks the creation order and also that no other root object was
    // kept.
    EXPECT_EQ(keptAfterHook, expected);
    EXPECT_EQ(sceneInFrame3, "Title");
    EXPECT_EQ(keptInTitle, expected) << "the kept objects survive the title's load";
}

// The stand-in server's program on a free loopback port, as scripts/run starts it, until destroyed.
class ServerProgram {
public:
    explicit ServerProgram(std::vector<std::string> args) {
        // Port 0 lets the system choose a free port, so parallel runs do not collide. The fixed
        // arguments are inserted before the loop below takes pointers into the strings, because an
        // insertion may move them.
        args.insert(args.begin(), {DEVSERVER_PROGRAM, "--port", "0"});
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        // execv takes no count and finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) return;
        _pid = fork();
        if (_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit skips the exit handlers and stdio buffers
            // inherited from the test process, which would otherwise run or be flushed a second
            // time in the child.
            _exit(127);
        }
        // The parent must give up its write end: with it open, the fgets below would wait forever
        // for a child that ended without printing, instead of seeing the end of the pipe.
        close(out[1]);
        _out = fdopen(out[0], "r");
        // Its first line names the port.
        char line[256];
        // Blocks until the server prints its first line, so the constructor also waits for the
        // server to come up. If no line arrives or it has another form, _port stays 0, which tells
        // the caller that the start failed.
        if (_out && std::fgets(line, sizeof line, _out))
            std::sscanf(line, "stand-in server on 127.0.0.1:%d", &_port);
    }
    ~ServerProgram() {
        // The check is needed because _pid stays -1 when pipe or fork fails, and kill with -1
        // signals every process the caller may signal. waitpid then reaps the child, so no zombie
        // remains and the port is released before the test goes on.
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
        // Closed only after the child has ended, since a server still writing to a pipe without a
        // reader would be hit by SIGPIPE.
        if (_out) std::fclose(_out);
    }
    // Each object owns one process and one pipe; a copy would signal the pid and close the stream
    // a second time.
    ServerProgram(const ServerProgram&) = delete;
    ServerProgram& operator=(const ServerProgram&) = delete;

    // 0 when it did not start.
    int Port() const { return _port; }

private:
    pid_t _pid = -1;
    std::FILE* _out = nullptr;
    int _port = 0;
};

// The program itself, booted as a player's device boots it.
class ProgramTest : public ApplicationEntryTest {
protected:
    int RunProgram() {
        // The frame limit ends the run without a player. Quotes keep paths with spaces whole, and
        // the output goes to a file to keep it out of the test's own.
        const std::string command = std::string(GAME_PROGRAM) + " --data '" + dataFolder.string() +
                                    "' --frames 120 > '" + (TempDir() / "out.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        // std::system returns a wait status and not an exit code, so it has to be unpacked. The -1
        // for an abnormal end matches no code that a test expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(ProgramTest, BootsThroughTheCompositionWritingNoSaveOnAFirstRunAndLoadingAnEarlierOne) {
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_FALSE(fs::exists(dataFolder / "us.pbs"));
    EXPECT_FALSE(fs::exists(dataFolder / "master"));

    // A save of an earlier version is loaded: the new version is stored and every table asked for.
    StoreEarlierRun([](UserSave& user) {
        user.UpdateUser(5, "pw");
        user.Profile->VersionData->SavedAppVersion = "0.9.0";
    });
    EXPECT_EQ(RunProgram(), 0);
    // The child process knows nothing of the 1.2.0 that SetUp gave this one, so the version
    // compared is the one built into the program.
    EXPECT_EQ(StoredUser()->Profile->VersionData->SavedAppVersion, GAME_APP_VERSION);
    EXPECT_EQ(StoredUser()->Profile->Id, 5);
    EXPECT_EQ(StoredMasterStamp(), 0);
}

// The demo run that scripts/run starts: the program against the stand-in server on loopback, from a
// fresh install through the whole tutorial, then the home's load, a puzzle cleared and back home,
// telling the log what the player sees and stopping by itself.
TEST_F(ProgramTest, TheDemoPlaysTheRoadFromAFreshInstallThroughTheTutorialAndAPuzzleBackHome) {
    // The settings must be loaded before the key is read from them. The file written below names
    // no request_hash_key, so the server is given the one from the settings loaded here.
    ASSERT_TRUE(engine::AppSettings::Load(std::nullopt));
    // As the devserver program serves scripts/run.
    devserver::DevServer server({.requestHashKey = engine::AppSettings::GetString("request_hash_key"),
                                 .tutorialQuestsCompleted = true});
    ASSERT_TRUE(server.Start());
    // The demo's bundles, as the devserver program serves them.
    const fs::path delivery = TempDir() / "delivery";
    devserver::BuildDemoDelivery(delivery);
    ASSERT_TRUE(server.ServeDelivery(delivery));
    const fs::path settings = TempDir() / "settings.json";
    // Written after the server has started, since its addresses are known only then, and closed at
    // the end of the statement, before the program reads it.
    std::ofstream(settings) << R"({"api_domain":")" << server.BaseUrl() << R"(","api_allow_plain_http":true,)"
                            << R"("asset_domain":")" << server.AssetDomain()
                            << R"(","asset_allow_plain_http":true,)"
                            << R"("notice_domain":")" << server.NoticeDomain()
                            << R"(","notice_allow_plain_http":true})";
    const fs::path out = TempDir() / "demo.txt";
    const std::string command = std::string(GAME_PROGRAM) + " --demo --data '" + dataFolder.string() +
                                "' --settings '" + settings.string() + "' > '" + out.string() + "' 2>&1";
    // Blocks until the demo ends by itself, with the server answering from within this process
    // meanwhile. It is stopped before the first assertion on the result, so a failure does not
    // leave early with it running.
    const int status = std::system(command.c_str());
    server.Stop();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::ifstream in(out);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // What a player sees, in the order seen.
    const char* const road[] = {"scene: Title",
                                "player taps the title screen",
                                "shown: TermsOfUseDialog",
                                "player taps the terms of use page",
                                "shown: WebView",
                                "player taps Agree",
                                "server call /register succeeded",
                                "server call /profile/update succeeded",
                                "server call /datatable succeeded",
                                "notice server",
                                "scene: Home",
                                // The tutorial: story, the guided location into its first stage.
                                "shown: TutorialScenarioDialog",
                                "player taps Old Harbour on the town map",
                                "player taps GoButton, which the guide points at",
                                "scene: Puzzle",
                                "shown: TutorialPuzzlePopup",
                                "player taps HintButton, which the guide points at",
                                "shown: PuzzleResult",
                                "scene: Home",
                                // The quest and challenge guides, the review.
                                "player taps QuestButton, which the guide points at",
                                "shown: RewardDialog",
                                "player taps ChallengeButton, which the guide points at",
                                "shown: ChallengeHintDialog",
                                "shown: TutorialReviewDialog",
                                // The second stage, with the present's words.
                                "player taps Old Harbour on the town map",
                                "scene: Puzzle",
                                "shown: PuzzleResult",
                                "shown: TutorialPresentDialog",
                                "shown: TutorialPresentDialog",
                                // The finish: the normal home, with its bundles and its load.
                                "scene: Home",
                                "shown: AssetDownload",
                                "server call /home succeeded",
                                // The spot the tutorial's quest released comes with the quests' status.
                                "player taps Quest",
                                "server call /quest/status succeeded",
                                "player taps Old Harbour on the town map",
                                "shown: LocationWindow",
                                "player taps the spot Fish market",
                                "player taps Go",
                                "scene: Puzzle",
                                " in the stage",
                                "shown: PuzzleResult",
                                "player taps OK",
                                "scene: Home",
                                "server call /home succeeded",
                                "the demo ends: the player is back at home after clearing a puzzle"};
    // Each search resumes from the previous match, so other log lines may stand in between, but a
    // line that occurs only earlier in the log fails the test.
    std::size_t at = 0;
    for (const char* line : road) {
        const std::size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << "\"" << line << "\" missing after what came before:\n" << log;
        at = found;
    }
    // Each tap on the road's stage found an item: as many taps as the fish market's first stage has targets.
    std::size_t taps = 0;
    // Counting starts at the last "scene: Puzzle", which leaves out the taps of the two tutorial
    // stages before it.
    for (std::size_t found = log.find(" in the stage", log.rfind("scene: Puzzle")); found != std::string::npos;
         found = log.find(" in the stage", found + 1))
        ++taps;
    EXPECT_EQ(taps, 8u) << log;
    EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
    EXPECT_TRUE(fs::exists(dataFolder / "us.pbs"));
}

// A road that cannot reach home ends the demo with a non-zero status and says why on its last line.
TEST_F(ProgramTest, TheDemoExitsNonZeroWhenTheServerRefusesTheTablesForGood) {
    // Runs as a process of its own, with the refusal given on the command line, so the server
    // program's argument handling is exercised too.
    ServerProgram server({"--refuse", "/datatable"});
    ASSERT_NE(server.Port(), 0) << "the stand-in server did not start";
    const std::string base = "http://127.0.0.1:" + std::to_string(server.Port());
    const fs::path settings = TempDir() / "settings.json";
    // There is no DevServer object to ask for addresses here, so the asset and notice paths are
    // spelled out after the base address.
    std::ofstream(settings) << R"({"api_domain":")" << base << R"(","api_allow_plain_http":true,)"
                            << R"("asset_domain":")" << base << R"(/asset/","asset_allow_plain_http":true,)"
                            << R"("notice_domain":")" << base
                            << R"(/notice","notice_allow_plain_http":true})";
    const fs::path out = TempDir() / "demo.txt";
    const std::string command = std::string(GAME_PROGRAM) + " --demo --data '" + dataFolder.string() +
                                "' --settings '" + settings.string() + "' > '" + out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    // The exact code matters: a shell that cannot start the program also ends non-zero, with 126
    // or 127.
    EXPECT_EQ(WEXITSTATUS(status), 3);

    std::ifstream in(out);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("server call /datatable ended as ServerError"), std::string::npos) << log;
    // Drops trailing newlines, then keeps what follows the last one left: "a\nb\n\n" becomes
    // "a\nb" and then "b". With a single line nothing is found, and npos + 1 wraps to 0, which
    // keeps the whole text.
    std::string last = log.substr(0, log.find_last_not_of('\n') + 1);
    last = last.substr(last.find_last_of('\n') + 1);
    EXPECT_EQ(last,
              "game: the demo stopped short of its end: the title was tapped 3 times without reaching home")
        << log;
}

}  // namespace
