#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "net/ClientHooks.h"

namespace Tarka::Network::testing {

// Fills every slot of ClientHooks with a recorder of what the server client asks of the folders above
// it, until destroyed. Texts come back as "<key>" in brackets so a test can tell a looked-up key from a
// literal.
class RecordingClientHooks final : public IClientMessages,
                                   public ISceneLoading,
                                   public ITitleScene,
                                   public ISavedPlayer {
public:
    struct Popup {
        std::string title;
        std::string body;
        MessagePopupType type;
        std::function<void()> onClosed;
    };

    RecordingClientHooks() { Install(); }
    ~RecordingClientHooks() override {
        ClientHooks::Messages.Reset(*this);
        ClientHooks::SceneLoading.Reset(*this);
        ClientHooks::TitleScene.Reset(*this);
        ClientHooks::SavedPlayer.Reset(*this);
    }
    RecordingClientHooks(const RecordingClientHooks&) = delete;
    RecordingClientHooks& operator=(const RecordingClientHooks&) = delete;

    void Install() {
        ClientHooks::Messages.Set(*this);
        ClientHooks::SceneLoading.Set(*this);
        ClientHooks::TitleScene.Set(*this);
        ClientHooks::SavedPlayer.Set(*this);
    }

    std::string Text(std::string_view key) override { return "[" + std::string(key) + "]"; }
    void ShowMessage(const std::string& title, const std::string& body, std::function<void()> onClosed,
                     MessagePopupType type) override {
        popups.push_back({title, body, type, std::move(onClosed)});
        events.push_back("popup");
    }
    void ClearSceneLoading() override {
        ++sceneLoadingCleared;
        events.push_back("clearSceneLoading");
    }
    void TransitionToTitle() override {
        ++titleTransitions;
        events.push_back("title");
    }
    bool IsUserExist() override { return userExists; }
    int32_t AssetBundleUpdatedAt() override { return assetBundleUpdatedAt; }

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
    int32_t assetBundleUpdatedAt = 0;
};

}  // namespace Tarka::Network::testing
