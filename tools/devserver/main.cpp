// The stand-in game server as a program, for the demo and for trying the client by hand:
//     devserver [--port N] [--settings override.json]
// It reads the same "request_hash_key" setting as the client.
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
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (arg == "--settings" && i + 1 < argc) {
            overrides = argv[++i];
        } else {
            std::cerr << "usage: devserver [--port N] [--settings override.json]\n";
            return 2;
        }
    }
    if (!engine::AppSettings::Load(overrides ? std::optional<std::filesystem::path>(*overrides)
                                             : std::nullopt)) {
        return 1;
    }
    devserver::DevServer server(
        {.requestHashKey = engine::AppSettings::GetString("request_hash_key"), .port = port});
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
