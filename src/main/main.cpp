// The game client's program: parses the command line, stops cleanly on SIGINT and SIGTERM, and runs the
// engine's application loop with the game composed onto it.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/platform/Device.h"
#include "main/ApplicationEntry.h"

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
    engine::Device::SetAppVersion(GAME_APP_VERSION);
    engine::Device::SetAppIdentifier(GAME_APP_IDENTIFIER);
    ApplicationEntry::Install(options);
    return engine::Application::Run(options);
}
