// The game client's program: parses the command line, stops cleanly on SIGINT and SIGTERM, and runs
// the engine's application loop.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"

namespace {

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

// Stands in for the title scene until the title subsystem registers its own.
void RegisterPlaceholderScenes() {
    engine::Engine::Instance().GetScenes().Register(
        "Title", [](engine::Scene&) { engine::Engine::Instance().CreateObject("Title"); });
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    engine::ApplicationOptions options;
    std::string error;
    if (!engine::Application::ParseArguments(args, options, error)) {
        std::fprintf(stderr, "game: %s\nusage: game [--settings FILE] [--data DIR] [--frames N]\n",
                     error.c_str());
        return 2;
    }
    InstallStopSignals();
    RegisterPlaceholderScenes();
    return engine::Application::Run(options);
}
