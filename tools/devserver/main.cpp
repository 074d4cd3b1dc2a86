// The stand-in game server as a program, for the demo and for trying the client by hand:
//     devserver [--port N] [--settings override.json] [--delivery FOLDER] [--refuse PATH]...
//               [--without-tutorial]
// (--port 0 takes a free port; the first line written names it; --refuse answers every request of PATH,
// such as /datatable, with a server error, to try a road that cannot be finished; --without-tutorial
// serves an empty tutorial table and the spots the tutorial releases as default spots, so that a fresh
// install plays as a player past the tutorial). Its accounts start with the tutorial's quests completed,
// as the game server holds them for a player who has played the tutorial.
// It reads the same "request_hash_key" setting as the client, and serves the delivery network from a
// bundler output folder (the demo's bundles by default) under "asset_domain" = http://127.0.0.1:N/asset/.
#include <pthread.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "devserver/DevServer.h"
#include "engine/platform/AppSettings.h"

int main(int argc, char** argv) {
    int port = 8080;
    std::optional<std::string> overrides;
    std::string delivery = DEVSERVER_DELIVERY_DIR;
    std::vector<std::string> refused;
    bool withoutTutorial = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (arg == "--settings" && i + 1 < argc) {
            overrides = argv[++i];
        } else if (arg == "--delivery" && i + 1 < argc) {
            delivery = argv[++i];
        } else if (arg == "--refuse" && i + 1 < argc) {
            refused.emplace_back(argv[++i]);
        } else if (arg == "--without-tutorial") {
            withoutTutorial = true;
        } else {
            std::cerr << "usage: devserver [--port N] [--settings override.json] [--delivery FOLDER]"
                         " [--refuse PATH]... [--without-tutorial]\n";
            return 2;
        }
    }
    if (!engine::AppSettings::Load(overrides ? std::optional<std::filesystem::path>(*overrides)
                                             : std::nullopt)) {
        return 1;
    }
    devserver::DevServer server(
        {.requestHashKey = engine::AppSettings::GetString("request_hash_key"),
         .port = port,
         .withoutTutorial = withoutTutorial,
         .tutorialQuestsCompleted = true});
    for (const std::string& path : refused) server.Refuse(path);
    if (!server.ServeDelivery(delivery)) {
        std::cerr << "no bundler output in " << delivery << "; the delivery network serves nothing\n";
    }
    // Ctrl-C and SIGTERM are taken by the main thread in sigwait, which may lock what a signal handler
    // may not. Blocked before the server's threads start, so that they inherit the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    if (!server.Start()) {
        std::cerr << "the stand-in server cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    // With --port 0 the system picks a free port; this line names it.
    std::cout << "stand-in server on 127.0.0.1:" << server.Port() << std::endl;
    int received = 0;
    sigwait(&signals, &received);
    server.Stop();
    return 0;
}
