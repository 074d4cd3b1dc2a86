#pragma once

// The game as start-up composes it, for tests and benchmarks: the shipped settings (with a test's
// overrides), the folder table up to the highest folder the test needs (the player data unless it names
// another), the default serializer chain, and, when asked, the stand-in server on loopback as the API's
// and the notice server's address. Stopping resets in reverse what was registered.

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

#include "devserver/DevServer.h"
#include "engine/core/FolderTable.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/Resources.h"
#include "playerdata/PlayerDataRegistration.h"
#include "store/ResolverChain.h"

namespace playerdata_testing {

// What a test's game is composed with.
struct GameOptions {
    // Settings that replace the shipped ones.
    nlohmann::json settings = nlohmann::json::object();
    // A stand-in server on loopback, which the API's and the notice server's addresses point at.
    bool server = false;
    // The server keeps connections alive, so that the client reuses them.
    bool serverKeepAlive = false;
    // The folder table up to the highest folder the test needs: `PuzzleRegistration::Folders` for a
    // puzzle's test, the program's `ApplicationEntry::Folders` for all of them.
    std::span<const engine::FolderEntry> folders = PlayerDataRegistration::Folders;
};

class GameSetUp {
public:
    GameSetUp() = default;
    GameSetUp(const GameSetUp&) = delete;
    GameSetUp& operator=(const GameSetUp&) = delete;
    ~GameSetUp() { Stop(); }

    // Throws std::runtime_error when the settings or the server cannot be had.
    void Start(GameOptions options = {}) {
        _folders = options.folders;
        ResetGlobals(_folders);
        nlohmann::json settings = std::move(options.settings);
        if (options.server) {
            LoadSettings(settings);
            _server = std::make_unique<devserver::DevServer>(devserver::DevServer::Options{
                .requestHashKey = engine::AppSettings::GetString("request_hash_key"),
                .keepAlive = options.serverKeepAlive});
            if (!_server->Start()) throw std::runtime_error("the stand-in server cannot listen");
            settings["api_domain"] = _server->BaseUrl();
            settings["api_allow_plain_http"] = true;
            // The stand-in is the delivery network too.
            settings["asset_domain"] = _server->AssetDomain();
            settings["asset_allow_plain_http"] = true;
            settings["notice_domain"] = _server->NoticeDomain();
            settings["notice_allow_plain_http"] = true;
        }
        LoadSettings(settings);
        engine::RegisterFolders(_folders);
        Nimbel::ResolverChain::InstallDefaultOptions();
    }

    void Stop() {
        if (_server) _server->Stop();
        _server.reset();
        ResetGlobals(_folders);
    }

    // The stand-in server; null unless asked for.
    devserver::DevServer* Server() { return _server.get(); }

    // Every game-level global of the folders, highest first, and the settings.
    static void ResetGlobals(std::span<const engine::FolderEntry> folders = PlayerDataRegistration::Folders) {
        engine::ResetFolders(folders);
        engine::AppSettings::Reset();
    }

private:
    static void LoadSettings(const nlohmann::json& overrides) {
        const std::optional<std::string> shipped = engine::Resources::LoadText("settings");
        if (!shipped || !engine::AppSettings::LoadFromText(*shipped, overrides.dump()))
            throw std::runtime_error("the settings cannot be read");
    }

    std::span<const engine::FolderEntry> _folders = PlayerDataRegistration::Folders;
    std::unique_ptr<devserver::DevServer> _server;
};

}  // namespace playerdata_testing
