// The stand-in game server as a program, for the demo and for trying the client by hand:
//     devserver [--port N] [--settings override.json] [--delivery FOLDER]
// It reads the same "request_hash_key" setting as the client, and serves the delivery network from a
// bundler output folder (the demo's bundles by default) under "asset_domain" = http://127.0.0.1:N/asset/.
#include <pthread.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "devserver/DevServer.h"
#include "engine/platform/AppSettings.h"

int main(int argc, char** argv) {
    int port = 8080;
    std::optional<std::string> overrides;
    std::string delivery = DEVSERVER_DELIVERY_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (arg == "--settings" && i + 1 < argc) {
            overrides = argv[++i];
        } else if (arg == "--delivery" && i + 1 < argc) {
            delivery = argv[++i];
        } else {
            std::cerr << "usage: devserver [--port N] [--settings override.json] [--delivery FOLDER]\n";
            return 2;
        }
    }
    if (!engine::AppSettings::Load(overrides ? std::optional<std::filesystem::path>(*overrides)
                                             : std::nullopt)) {
        return 1;
    }
    devserver::DevServer server(
        {.requestHashKey = engine::AppSettings::GetString("request_hash_key"), .port = port});
    if (!server.ServeDelivery(delivery)) {
        std::cerr << "no bundler output in " << delivery << "; the delivery network serves nothing\n";
    }
    // Ctrl-C and SIGTERM are taken by a waiting thread, which may lock what a signal handler may not.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread waiter([&] {
        int received = 0;
        sigwait(&signals, &received);
        server.Stop();
    });
    std::cout << "stand-in server on 127.0.0.1:" << port << std::endl;
    const bool ok = server.Run();
    if (!ok) pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    return ok ? 0 : 1;
}
