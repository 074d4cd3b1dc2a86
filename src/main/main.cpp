// The game client's program: parses the command line, stops cleanly on SIGINT and SIGTERM, and runs the
// engine's application loop with the game composed onto it. Beside the composition it keeps the touch
// routing, the log of what a player sees (PlayLog) and, with --demo, a player who plays the road from the
// title through a puzzle back to the home screen (DemoPlayer), whose end is the exit status: 0 back home,
// DemoFailed with a line on stderr saying why when the road stopped short or the engine reported an
// exception.
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/EventSystem.h"
#include "main/ApplicationEntry.h"
#include "main/DemoPlayer.h"
#include "main/PlayLog.h"

namespace {

// The exit status of a demo that did not reach its end (1 is a failed start-up, 2 a bad command line).
constexpr int DemoFailed = 3;

extern "C" void OnStopSignal(int) {
    engine::Application::RequestStop();
}

void InstallStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// The program's own kept objects, made once the composition's have woken.
void CreateProgramObjects(const std::shared_ptr<DemoResult>& demo) {
    engine::Engine& engine = engine::Engine::Instance();
    engine::GameObject& events = engine.CreateObject("EventSystem");
    events.AddComponent<engine::EventSystem>();
    engine.DontDestroyOnLoad(events);
    engine::GameObject& log = engine.CreateObject(PlayLog::ObjectName);
    log.AddComponent<PlayLog>();
    engine.DontDestroyOnLoad(log);
    if (demo) {
        engine::GameObject& player = engine.CreateObject(DemoPlayer::ObjectName);
        player.AddComponent<DemoPlayer>(demo);
        engine.DontDestroyOnLoad(player);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    bool demo = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--demo")
            demo = true;
        else
            args.emplace_back(argv[i]);
    }
    engine::ApplicationOptions options;
    std::string error;
    if (!engine::Application::ParseArguments(args, options, error)) {
        std::fprintf(stderr, "game: %s\nusage: game [--settings FILE] [--data DIR] [--frames N] [--demo]\n",
                     error.c_str());
        return 2;
    }
    InstallStopSignals();
    engine::Device::SetAppVersion(GAME_APP_VERSION);
    engine::Device::SetAppIdentifier(GAME_APP_IDENTIFIER);
    ApplicationEntry::Install(options);
    std::shared_ptr<DemoResult> demoResult = demo ? std::make_shared<DemoResult>() : nullptr;
    options.afterSceneLoad = [composed = std::move(options.afterSceneLoad), demoResult] {
        composed();
        CreateProgramObjects(demoResult);
    };
    if (demoResult) DemoResult::WatchReports(demoResult);
    const int status = engine::Application::Run(options);
    if (status != 0 || !demoResult) return status;
    if (std::optional<std::string> failure = demoResult->Failure()) {
        std::fprintf(stderr, "game: %s\n", failure->c_str());
        return DemoFailed;
    }
    return 0;
}
