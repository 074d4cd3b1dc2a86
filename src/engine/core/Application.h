#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"

namespace engine {

class Scene;

struct ApplicationOptions {
    // Keys here replace those of the shipped settings.
    std::optional<std::filesystem::path> settingsFile;
    // The persistent data folder; empty means the default one (see Application::DefaultDataFolder).
    std::filesystem::path dataFolder;
    // Stop after this many frames; none runs until a stop is requested.
    std::optional<int64_t> maxFrames;
    // What the entry scene loads on its first frame, when the game builds no entry scene of its own.
    std::string firstScene = "Title";
    // Builds the entry scene; unset, the entry scene holds one object that loads firstScene.
    std::function<void(Scene&)> buildEntryScene;
    // The game's start-up, in this order. `compose` runs once the settings are read and the data folder
    // is rooted; an exception from it ends the run with status 1 before any frame. `beforeSceneLoad`
    // runs just before the entry scene loads, `afterSceneLoad` once the entry scene's objects have woken
    // and before their first frame; an exception ends that hook, goes to the engine's reporter, and the
    // run goes on.
    std::function<void()> compose;
    std::function<void()> beforeSceneLoad;
    std::function<void()> afterSceneLoad;
    // Null runs on the real clocks, each frame paced to the screen's target frame rate; a test passes
    // a manual clock, and frames then run back to back.
    std::shared_ptr<Clock> clock;
};

// The program's start-up and frame loop, kept here so that a test can boot it headless.
class Application {
public:
    static constexpr const char* kEntrySceneName = "Entry";
    static constexpr const char* kDataFolderName = "hidden-object-client";
    // The engine's preferences, in the persistent data folder.
    static constexpr const char* kPreferencesFileName = "preferences.json";

    // Reads --settings FILE, --data DIR and --frames N (N >= 0) into options. False, with a message,
    // for anything else.
    static bool ParseArguments(const std::vector<std::string>& args, ApplicationOptions& options,
                               std::string& error);
    // $XDG_DATA_HOME/<folder> when that is an absolute path, else ~/.local/share/<folder>; empty when
    // there is no home either.
    static std::filesystem::path DefaultDataFolder();

    // Reads the settings, roots the persistent data folder (creating it) and the preferences in it,
    // composes the game, loads the entry scene around the two start-up hooks and runs frames until a stop
    // is requested or maxFrames have run; then resets the engine. Returns the process's exit status: 0
    // after a clean stop, 1 when start-up failed.
    static int Run(const ApplicationOptions& options);

    // Safe to call from a signal handler; the loop looks at it once a frame.
    static void RequestStop();
    static bool StopRequested();
};

}  // namespace engine
