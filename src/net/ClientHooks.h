#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Tarka::Network {

// The popup kinds of the global canvas; the values are the canvas's own.
enum class MessagePopupType : int32_t { Small = 0, Normal = 1, NoTitle = 2, SmallNoTitle = 3 };

// What the server client needs from the modules above it. The application fills these at start-up
// (texts, the global canvas, the scene flow, the save and master-data stamps); tests install fakes.
// An unset member falls back to the neutral answer given beside it.
struct ClientHooks {
    // The text of a key in the current language. Unset: the key itself.
    std::function<std::string(std::string_view key)> getText;
    // Pushes a one-button message popup and returns at once; `onClosed` runs when it closes.
    // Unset: nothing is shown and `onClosed` never runs.
    std::function<void(const std::string& title, const std::string& body, std::function<void()> onClosed,
                       MessagePopupType type)>
        showMessage;
    // Clears the scene-loading flag that a scene change waits on. Unset: nothing.
    std::function<void()> clearSceneLoading;
    // Changes to the title scene. Unset: nothing.
    std::function<void()> transitionToTitle;
    // Whether a user save exists on the device. Unset: false.
    std::function<bool()> isUserExist;
    // The version stamp of the cached master data. Unset: the master data's own stamp.
    std::function<int32_t()> masterDataUpdatedAt;
    // The update stamp of the saved asset-bundle state. Unset: 0.
    std::function<int32_t()> assetBundleUpdatedAt;

    static void Install(ClientHooks hooks);
    static const ClientHooks& Current();
    static void Reset() { Install({}); }

    // Calls through the installed members with their fallbacks.
    static std::string Text(std::string_view key);
    static void ShowMessage(const std::string& title, const std::string& body, std::function<void()> onClosed,
                            MessagePopupType type);
    static void ClearSceneLoading();
    static void TransitionToTitle();
    static bool IsUserExist();
    static int32_t MasterDataUpdatedAt();
    static int32_t AssetBundleUpdatedAt();
};

}  // namespace Tarka::Network
