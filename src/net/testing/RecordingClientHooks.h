#pragma once

#include <functional>
#include <string>
#include <vector>

#include "net/ClientHooks.h"

namespace Tarka::Network::testing {

// Installs ClientHooks that record what the server client asks of the modules above it. Texts come
// back as "<key>" in brackets so a test can tell a looked-up key from a literal.
class RecordingClientHooks {
public:
    struct Popup {
        std::string title;
        std::string body;
        MessagePopupType type;
        std::function<void()> onClosed;
    };

    RecordingClientHooks() { Install(); }
    ~RecordingClientHooks() { ClientHooks::Reset(); }
    RecordingClientHooks(const RecordingClientHooks&) = delete;
    RecordingClientHooks& operator=(const RecordingClientHooks&) = delete;

    void Install() {
        ClientHooks hooks;
        hooks.getText = [](std::string_view key) { return "[" + std::string(key) + "]"; };
        hooks.showMessage = [this](const std::string& title, const std::string& body,
                                   std::function<void()> onClosed, MessagePopupType type) {
            popups.push_back({title, body, type, std::move(onClosed)});
            events.push_back("popup");
        };
        hooks.clearSceneLoading = [this] {
            ++sceneLoadingCleared;
            events.push_back("clearSceneLoading");
        };
        hooks.transitionToTitle = [this] {
            ++titleTransitions;
            events.push_back("title");
        };
        hooks.isUserExist = [this] { return userExists; };
        hooks.masterDataUpdatedAt = [this] { return masterDataUpdatedAt; };
        hooks.assetBundleUpdatedAt = [this] { return assetBundleUpdatedAt; };
        ClientHooks::Install(std::move(hooks));
    }

    // Closes the oldest open popup as its OK button would.
    void ClosePopup(std::size_t index = 0) {
        auto onClosed = popups.at(index).onClosed;
        if (onClosed) onClosed();
    }

    std::vector<Popup> popups;
    std::vector<std::string> events;
    int sceneLoadingCleared = 0;
    int titleTransitions = 0;
    bool userExists = false;
    int32_t masterDataUpdatedAt = 0;
    int32_t assetBundleUpdatedAt = 0;
};

}  // namespace Tarka::Network::testing
