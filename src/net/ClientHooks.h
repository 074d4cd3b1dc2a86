#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/ServiceSlot.h"
#include "net/MessagePopupType.h"

namespace Tarka::Network {

// The texts and the message popup of the UI kit, for the client's failure messages.
class IClientMessages {
public:
    virtual ~IClientMessages() = default;
    // The text of a key in the current language.
    virtual std::string Text(std::string_view key) = 0;
    // Pushes a one-button message popup and returns at once; `onClosed` runs when it closes.
    virtual void ShowMessage(const std::string& title, const std::string& body,
                             std::function<void()> onClosed, MessagePopupType type) = 0;
};

// The scene change's loading flag, which a scene change waits on.
class ISceneLoading {
public:
    virtual ~ISceneLoading() = default;
    virtual void ClearSceneLoading() = 0;
};

// The change to the title scene.
class ITitleScene {
public:
    virtual ~ITitleScene() = default;
    virtual void TransitionToTitle() = 0;
};

// The saved player, as every request's stamps need it.
class ISavedPlayer {
public:
    virtual ~ISavedPlayer() = default;
    // Whether a user save exists on the device; asking loads nothing.
    virtual bool IsUserExist() = 0;
    // The update stamp of the saved asset-bundle state.
    virtual int32_t AssetBundleUpdatedAt() = 0;
};

// What the server client reaches in the folders above it: this folder's service slots, filled by the UI
// kit (the messages) and the player data (the scene flow and the saved player) in their registrations;
// tests fill them with recorders.
class ClientHooks {
public:
    static engine::ServiceSlot<IClientMessages> Messages;
    static engine::ServiceSlot<ISceneLoading> SceneLoading;
    static engine::ServiceSlot<ITitleScene> TitleScene;
    static engine::ServiceSlot<ISavedPlayer> SavedPlayer;

    static engine::ServiceSlots& Slots();

    // Calls through the slots. An empty slot is logged, and the call then gives the key itself, shows
    // nothing (`onClosed` never runs), does nothing, or tells of no save.
    static std::string Text(std::string_view key);
    static void ShowMessage(const std::string& title, const std::string& body, std::function<void()> onClosed,
                            MessagePopupType type);
    static void ClearSceneLoading();
    static void TransitionToTitle();
    static bool IsUserExist();
    static int32_t AssetBundleUpdatedAt();
};

}  // namespace Tarka::Network
