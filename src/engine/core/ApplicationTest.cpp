/*
 * Boots the whole application headless and checks its start-up order, its exit status and the
 * exact frame in which things happen. The fixture registers a title scene holding a probe and
 * counts frames through an Update handler, both before Run is called. A manual clock turns pacing
 * off, so even long runs finish quickly. The remaining tests cover argument parsing and the
 * default data folder, and need no frames.
 */
#include "engine/core/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ManualClock.h"
#include "engine/platform/PersistentData.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

// Records what the title scene saw: the frame it started in and the active scene then.
class TitleProbe : public Component {
public:
    // Static because the scene builder creates the probe inside Run and the reset at its end
    // clears the scenes; the tests read these afterwards. SetUp must clear them, or one test's
    // values would reach the next.
    static inline int64_t startedInFrame = 0;
    static inline std::string sceneAtStart;
    static inline int64_t stopInFrame = 0;
    void Start() override {
        startedInFrame = Engine::Instance().GetTime().FrameCount();
        sceneAtStart = Engine::Instance().GetScenes().ActiveSceneName();
    }
    void Update() override {
        // With the default 0 this never matches, since the title starts only after frames have
        // been counted.
        if (Engine::Instance().GetTime().FrameCount() == stopInFrame) Application::RequestStop();
    }
};

class ApplicationTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        TitleProbe::startedInFrame = 0;
        TitleProbe::sceneAtStart.clear();
        TitleProbe::stopInFrame = 0;
        GetEngine().GetScenes().Register(
            "Title", [](Scene&) { Engine::Instance().CreateObject("Title").AddComponent<TitleProbe>(); });
        GetEngine().AddPhaseHandler(FramePhase::Update, [this] { ++framesRun; });
        // Two levels that do not exist yet, so a run has to create the parent as well.
        options.dataFolder = TempDir() / "data" / "client";
        options.clock = std::make_shared<ManualClock>();
    }
    ApplicationOptions options;
    int framesRun = 0;
};

TEST_F(ApplicationTest, BootsLoadsTheTitleFromTheEntrySceneAndStopsAfterTheGivenFrames) {
    options.maxFrames = 5;
    EXPECT_EQ(Application::Run(options), 0);
    EXPECT_EQ(framesRun, 5);
    // Frame 1 loads the entry scene; its first frame (2) asks for the title, which starts in frame 3.
    EXPECT_EQ(TitleProbe::startedInFrame, 3);
    EXPECT_EQ(TitleProbe::sceneAtStart, "Title");
    EXPECT_TRUE(std::filesystem::is_directory(options.dataFolder));
    EXPECT_EQ(PersistentData::Root(), std::filesystem::absolute(options.dataFolder));
    // The run ends with a reset: nothing of it is left behind.
    EXPECT_EQ(GetEngine().GetScenes().ActiveScene().RootCount(), 0u);
}

TEST_F(ApplicationTest, StopRequestEndsTheRunAfterTheFrameThatSawIt) {
    // The request comes during frame 7's Update. That frame still completes and the loop then
    // ends, giving 7 frames; the limit of 1000 only keeps a missed stop from running forever.
    TitleProbe::stopInFrame = 7;
    options.maxFrames = 1000;
    EXPECT_EQ(Application::Run(options), 0);
    EXPECT_EQ(framesRun, 7);
}

TEST_F(ApplicationTest, StartUpFailuresEndTheRunWithoutFrames) {
    // Each case changes its own copy, so only one thing is wrong at a time.
    ApplicationOptions missingSettings = options;
    missingSettings.settingsFile = TempDir() / "no-such-settings.json";
    EXPECT_EQ(Application::Run(missingSettings), 1);

    ApplicationOptions fileAsFolder = options;
    // The run above failed at the settings, before any data folder was made, so the parent of the
    // plain file must be created here.
    std::filesystem::create_directories(TempDir() / "data");
    {
        std::FILE* f = std::fopen((TempDir() / "data" / "plain-file").c_str(), "w");
        std::fclose(f);
    }
    fileAsFolder.dataFolder = TempDir() / "data" / "plain-file";
    EXPECT_EQ(Application::Run(fileAsFolder), 1);
    // Checked once for both runs, as the counter adds up across them.
    EXPECT_EQ(framesRun, 0);
}

// Notes what it saw when it woke and on its first frame.
class EntryProbe : public Component {
public:
    // Holds a reference, so the log must outlive the component; the test declares it before Run,
    // which resets the engine before returning.
    explicit EntryProbe(std::vector<std::string>& log) : _log(log) {}
    void Awake() override { _log.push_back("entry wakes"); }
    void Start() override {
        _log.push_back("entry's first frame");
        Engine::Instance().GetScenes().LoadScene("Title");
    }

private:
    std::vector<std::string>& _log;
};

TEST_F(ApplicationTest, TheGameComposesThenItsHooksRunAroundTheEntrySceneLoad) {
    std::vector<std::string> log;
    // Three is the fewest that lets the title start: frame 1 loads the entry scene, frame 2 asks
    // for the title, frame 3 starts it.
    options.maxFrames = 3;
    options.compose = [&] { log.push_back("compose"); };
    // Run calls this hook directly, ahead of the loop, hence the count of 0; the entry scene is
    // built only later, inside the first frame.
    options.beforeSceneLoad = [&] {
        log.push_back("before: " + std::to_string(GetEngine().GetTime().FrameCount()) + " frames");
    };
    options.buildEntryScene = [&](Scene&) {
        log.push_back("entry built");
        GetEngine().CreateObject("Entry").AddComponent<EntryProbe>(log);
    };
    options.afterSceneLoad = [&] {
        log.push_back("after, in scene " + GetEngine().GetScenes().ActiveSceneName());
        // What the hook creates wakes at once and starts with the entry scene.
        GetEngine().DontDestroyOnLoad(GetEngine().CreateObject("Kept"));
    };
    EXPECT_EQ(Application::Run(options), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"compose", "before: 0 frames", "entry built", "entry wakes",
                                             "after, in scene Entry", "entry's first frame"}));
    EXPECT_EQ(TitleProbe::startedInFrame, 3);
}

TEST_F(ApplicationTest, AFailedCompositionEndsTheRunBeforeAnyFrame) {
    // Run catches this as a std::exception and turns it into status 1, where a throwing hook would
    // only be reported.
    options.compose = [] { throw std::runtime_error("no key"); };
    EXPECT_EQ(Application::Run(options), 1);
    EXPECT_EQ(framesRun, 0);
}

TEST_F(ApplicationTest, AFailedHookEndsOnlyThatHook) {
    ExpectExceptions();
    options.maxFrames = 3;
    options.beforeSceneLoad = [] { throw std::runtime_error("before"); };
    options.afterSceneLoad = [] { throw std::runtime_error("after"); };
    EXPECT_EQ(Application::Run(options), 0);
    // The title still starts on its usual frame, so neither failure delayed or dropped a scene
    // load.
    EXPECT_EQ(TitleProbe::startedInFrame, 3);
    // Each appears once: RunHook catches the second before the load operation's own handler could
    // report it again.
    EXPECT_EQ(ReportedExceptions(), (std::vector<std::string>{"before", "after"}));
}

TEST_F(ApplicationTest, ParsesTheCommandLine) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        // Optional so that a missing --frames differs from an explicit 0, which the third case
        // passes.
        std::optional<int64_t> frames;
        std::string data;
        std::string settings;
    };
    const Case cases[] = {
        {{}, true, std::nullopt, "", ""},
        {{"--frames", "120"}, true, 120, "", ""},
        {{"--frames", "0", "--data", "/tmp/game", "--settings", "local.json"},
         true,
         0,
         "/tmp/game",
         "local.json"},
        {{"--frames"}, false, std::nullopt, "", ""},
        {{"--frames", "-1"}, false, std::nullopt, "", ""},
        {{"--frames", "12x"}, false, std::nullopt, "", ""},
        {{"--frames", "abc"}, false, std::nullopt, "", ""},
        {{"--data", ""}, false, std::nullopt, "", ""},
        {{"--verbose"}, false, std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        ApplicationOptions parsed;
        std::string error;
        // An assert, not an expect: the checks below depend on the outcome being the expected one.
        ASSERT_EQ(Application::ParseArguments(c.args, parsed, error), c.ok);
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(parsed.maxFrames, c.frames);
        EXPECT_EQ(parsed.dataFolder.string(), c.data);
        // An absent settings file compares as an empty string, which is how the table writes it.
        EXPECT_EQ(parsed.settingsFile.value_or("").string(), c.settings);
    }
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        const char* old = std::getenv(name);
        // Copied at once, because the pointer from getenv may not survive the setenv below.
        // Staying empty records that the variable was unset, which differs from set but empty.
        if (old) _old = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // Restores by unsetting when there was no earlier value.
        if (_old) {
            setenv(_name.c_str(), _old->c_str(), 1);
        } else {
            unsetenv(_name.c_str());
        }
    }

private:
    std::string _name;
    std::optional<std::string> _old;
};

TEST(ApplicationDataFolderTest, DefaultsUnderTheUsersDataHome) {
    const std::string app = Application::kDataFolderName;
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
        // Set as well, to show that the data home takes precedence over it.
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(Application::DefaultDataFolder(), std::filesystem::path("/xdg/data") / app);
    }
    {
        // A relative data home is ignored, as the base-directory convention asks.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/data");
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(Application::DefaultDataFolder(), std::filesystem::path("/home/player/.local/share") / app);
    }
    {
        // Null removes the variable for the scope, whatever the machine running the test has set.
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", nullptr);
        EXPECT_TRUE(Application::DefaultDataFolder().empty());
    }
}

}  // namespace
}  // namespace engine
