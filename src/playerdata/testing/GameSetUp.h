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

#include "app/device/Device.h"
#include "app/stack/UITemplates.h"
#include "app/text/Language.h"
#include "app/text/TextManager.h"
#include "devserver/DevServer.h"
#include "engine/core/Engine.h"
#include "engine/core/FolderTable.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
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

    // A live global canvas for a screen's test, set up once the folders are registered: a 1920 x 1080
    // screen, an event system for taps and the global canvas, both kept over scene changes, and, when
    // named, the shipped texts of a language. Its first frame is the test's to run.
    struct Canvas {
        // The shipped texts loaded; none when empty.
        std::string texts;
        // Language::Current set to the texts' language as well.
        bool language = false;
        // The screen's density, and the device facts read from it, before the canvas; the platform's
        // default when unset.
        std::optional<float> dpi;
    };
    std::optional<Canvas> canvas;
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
        if (options.canvas) SetUpCanvas(*options.canvas);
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
    static void SetUpCanvas(const GameOptions::Canvas& canvas) {
        engine::Screen::SetSize(1920, 1080);
        if (canvas.dpi) {
            engine::Screen::SetDpi(*canvas.dpi);
            Nimbel::Common::Device::RuntimeInitializeOnLoad();
        }
        if (canvas.language) Tarka::DataType::Language::Current = canvas.texts;
        if (!canvas.texts.empty()) TextManager::Instance().LoadFromFile(canvas.texts);
        engine::Engine& engine = engine::Engine::Instance();
        engine::GameObject& events = engine.CreateObject("EventSystem");
        events.AddComponent<engine::EventSystem>();
        engine.DontDestroyOnLoad(events);
        engine.DontDestroyOnLoad(*engine.Instantiate(Nimbel::UI::UITemplates::GlobalCanvas));
    }

    static void LoadSettings(const nlohmann::json& overrides) {
        const std::optional<std::string> shipped = engine::Resources::LoadText("settings");
        if (!shipped || !engine::AppSettings::LoadFromText(*shipped, overrides.dump()))
            throw std::runtime_error("the settings cannot be read");
    }

    std::span<const engine::FolderEntry> _folders = PlayerDataRegistration::Folders;
    std::unique_ptr<devserver::DevServer> _server;
};

}  // namespace playerdata_testing
