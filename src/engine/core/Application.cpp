/*
 * Boots the engine and runs its frame loop on the calling thread. Run takes the options that
 * ParseArguments can fill, prepares settings, data folder, preferences and clock in that order,
 * lets the game compose itself, then queues the entry scene and steps frames. The entry scene's
 * own component asks for the first real scene unless the game supplies a builder. One atomic flag
 * links RequestStop to the loop, which reads it between frames, so a frame under way finishes
 * first.
 */
#include "engine/core/Application.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <functional>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/RealClock.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/Log.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {

std::atomic<bool> g_stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the stop flag is set from signal handlers");

// Loads the first real scene on the entry scene's first frame, once everything the entry scene holds
// has woken.
class EntryLoader : public Component {
public:
    explicit EntryLoader(std::string scene) : _scene(std::move(scene)) {}
    void Start() override {
        if (!Engine::Instance().GetScenes().LoadScene(_scene)) Log::Error("no scene named " + _scene);
    }

private:
    std::string _scene;
};

// Sleeps to each frame's deadline at the target rate; a late frame moves the deadlines rather than
// running the next frames back to back.
class FramePacer {
public:
    void Wait() {
        // Read anew for each frame, so a changed rate takes effect at the next wait; zero or less
        // means no pacing.
        int32_t fps = Screen::TargetFrameRate();
        if (fps <= 0) return;
        auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(1.0 / fps));
        auto now = std::chrono::steady_clock::now();
        // Up to one period of lateness keeps the schedule. At 50 fps the period is 20 ms: with a
        // deadline of 120, arriving at 135 gives 140 and a 5 ms sleep, while arriving at 145
        // restarts from 145 and gives 165. The zero deadline marks the first call.
        if (_deadline.time_since_epoch().count() == 0 || now > _deadline + period) _deadline = now;
        _deadline += period;
        std::this_thread::sleep_until(_deadline);
    }

private:
    std::chrono::steady_clock::time_point _deadline{};
};

void RunHook(const std::function<void()>& hook) {
    if (!hook) return;
    try {
        hook();
    } catch (...) {
        Engine::Instance().ReportException(std::current_exception());
    }
}

}  // namespace

bool Application::ParseArguments(const std::vector<std::string>& args, ApplicationOptions& options,
                                 std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option != "--settings" && option != "--data" && option != "--frames") {
            error = "unknown option " + option;
            return false;
        }
        // Options before the bad one have already been written to `options` when this returns
        // false.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = option + " needs a value";
            return false;
        }
        const std::string& value = args[++i];
        if (option == "--settings") {
            options.settingsFile = value;
        } else if (option == "--data") {
            options.dataFolder = value;
        } else {
            int64_t frames = 0;
            auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), frames);
            // The end check rejects trailing text such as "12x", the status rejects "abc" and
            // numbers too big for 64 bits, and the sign test rejects "-1".
            if (status != std::errc() || end != value.data() + value.size() || frames < 0) {
                error = "--frames needs a whole number of frames, 0 or more";
                return false;
            }
            options.maxFrames = frames;
        }
    }
    return true;
}

std::filesystem::path Application::DefaultDataFolder() {
    // An empty variable falls through too, since an empty path is not absolute.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / kDataFolderName;
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / kDataFolderName;
    }
    return {};
}

void Application::RequestStop() {
    g_stopRequested.store(true, std::memory_order_relaxed);
}

bool Application::StopRequested() {
    return g_stopRequested.load(std::memory_order_relaxed);
}

int Application::Run(const ApplicationOptions& options) {
    // Clears a stop left by an earlier run in the same process; a request made before this line is
    // lost.
    g_stopRequested.store(false, std::memory_order_relaxed);
    Engine& engine = Engine::Instance();

    // AppSettings says what went wrong, never what the files hold.
    if (!AppSettings::Load(options.settingsFile)) return 1;
    std::filesystem::path dataFolder = options.dataFolder.empty() ? DefaultDataFolder() : options.dataFolder;
    if (dataFolder.empty()) {
        Log::Error("no persistent data folder: set HOME or pass --data DIR");
        return 1;
    }
    if (FileStatus status = PersistentData::SetRoot(dataFolder); !status) {
        Log::Error("cannot use the persistent data folder: " + status.detail);
        return 1;
    }
    // Needs the folder settled above, because the preferences file lives inside it.
    Preferences::SetPath(dataFolder / kPreferencesFileName);

    engine.GetTime().SetClock(options.clock ? options.clock : std::make_shared<RealClock>());
    if (options.compose) {
        try {
            options.compose();
        } catch (const std::exception& e) {
            Log::Error(std::string("start-up failed: ") + e.what());
            // Composition may have partly filled the engine, so its state is dropped before giving
            // up.
            engine.Reset();
            return 1;
        }
    }
    if (options.buildEntryScene) {
        engine.GetScenes().Register(kEntrySceneName, options.buildEntryScene);
    } else {
        // Copied so that the registered builder owns its string and does not refer to the caller's
        // options.
        std::string firstScene = options.firstScene;
        engine.GetScenes().Register(kEntrySceneName, [firstScene](Scene&) {
            Engine::Instance().CreateObject(kEntrySceneName).AddComponent<EntryLoader>(firstScene);
        });
    }
    RunHook(options.beforeSceneLoad);
    auto entryLoaded = engine.GetScenes().LoadSceneAsync(kEntrySceneName);
    // Runs in the frame that loads the entry scene, right after its objects have woken.
    if (options.afterSceneLoad) entryLoaded->OnCompleted([hook = options.afterSceneLoad] { RunHook(hook); });

    FramePacer pacer;
    int64_t frames = 0;
    // The limit is tested for presence first: unset runs without end, while a set 0 runs no frame
    // at all.
    while (!StopRequested() && (!options.maxFrames || frames < *options.maxFrames)) {
        engine.Frame();
        ++frames;
        if (!options.clock) pacer.Wait();
    }
    Log::Info("stopped after " + std::to_string(frames) + " frames");
    engine.Reset();
    return 0;
}

}  // namespace engine
