#pragma once

// The game as start-up composes it, for tests and benchmarks: the shipped settings (with a test's
// overrides), every folder's registration up to the player data in the program's order, the default
// serializer chain, and, when asked, the stand-in server on loopback as the API's address. One reset
// puts every game-level global back between tests. Higher folders add their registrations through
// GameOptions::registerAbove and their resets after ResetGlobals.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/AppRegistration.h"
#include "devserver/DevServer.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/Resources.h"
#include "masterdata/MasterDataRegistration.h"
#include "net/NetRegistration.h"
#include "playerdata/PlayerDataRegistration.h"
#include "store/ResolverChain.h"
#include "store/StoreRegistration.h"

namespace playerdata_testing {

// What a test's game is composed with.
struct GameOptions {
    // Settings that replace the shipped ones.
    nlohmann::json settings = nlohmann::json::object();
    // A stand-in server on loopback, which the API's address points at.
    bool server = false;
    // The server keeps connections alive, so that the client reuses them.
    bool serverKeepAlive = false;
    // Registrations of folders above the player data, run after the lower ones.
    std::function<void()> registerAbove;
};

class GameSetUp {
public:
    GameSetUp() = default;
    GameSetUp(const GameSetUp&) = delete;
    GameSetUp& operator=(const GameSetUp&) = delete;
    ~GameSetUp() { Stop(); }

    // Throws std::runtime_error when the settings or the server cannot be had.
    void Start(GameOptions options = {}) {
        ResetGlobals();
        nlohmann::json settings = std::move(options.settings);
        if (options.server) {
            LoadSettings(settings);
            _server = std::make_unique<devserver::DevServer>(devserver::DevServer::Options{
                .requestHashKey = engine::AppSettings::GetString("request_hash_key"),
                .keepAlive = options.serverKeepAlive});
            if (!_server->Start()) throw std::runtime_error("the stand-in server cannot listen");
            settings["api_domain"] = _server->BaseUrl();
            settings["api_allow_plain_http"] = true;
        }
        LoadSettings(settings);
        // As ApplicationEntry::Register, lowest layer first.
        StoreRegistration::Register();
        MasterDataRegistration::Register();
        NetRegistration::Register();
        AppRegistration::Register();
        PlayerDataRegistration::Register();
        if (options.registerAbove) options.registerAbove();
        Nimbel::ResolverChain::InstallDefaultOptions();
    }

    void Stop() {
        if (_server) _server->Stop();
        _server.reset();
        ResetGlobals();
    }

    // The stand-in server; null unless asked for.
    devserver::DevServer* Server() { return _server.get(); }

    // Every game-level global of the folders up to the player data, highest first.
    static void ResetGlobals() {
        PlayerDataRegistration::Reset();
        AppRegistration::Reset();
        NetRegistration::Reset();
        MasterDataRegistration::Reset();
        StoreRegistration::Reset();
        engine::AppSettings::Reset();
    }

private:
    static void LoadSettings(const nlohmann::json& overrides) {
        const std::optional<std::string> shipped = engine::Resources::LoadText("settings");
        if (!shipped || !engine::AppSettings::LoadFromText(*shipped, overrides.dump()))
            throw std::runtime_error("the settings cannot be read");
    }

    std::unique_ptr<devserver::DevServer> _server;
};

}  // namespace playerdata_testing
