/*
 * Lets the networking code reach the UI and the player data through interfaces alone. Each call
 * looks its service up in a slot at that moment and falls back to a harmless result when Get gives
 * null, so a service may be filled in or replaced between calls.
 */
#include "net/ClientHooks.h"

#include <utility>

namespace Tarka::Network {

// Built on first use because the static slots below need the group during their own
// initialisation, whichever source file is initialised first.
engine::ServiceSlots& ClientHooks::Slots() {
    static engine::ServiceSlots slots("net");
    return slots;
}

engine::ServiceSlot<IClientMessages> ClientHooks::Messages{Slots(), "ClientHooks::Messages"};
engine::ServiceSlot<ISceneLoading> ClientHooks::SceneLoading{Slots(), "ClientHooks::SceneLoading"};
engine::ServiceSlot<ITitleScene> ClientHooks::TitleScene{Slots(), "ClientHooks::TitleScene"};
engine::ServiceSlot<ISavedPlayer> ClientHooks::SavedPlayer{Slots(), "ClientHooks::SavedPlayer"};

std::string ClientHooks::Text(std::string_view key) {
    IClientMessages* messages = Messages.Get();
    return messages ? messages->Text(key) : std::string(key);
}

void ClientHooks::ShowMessage(const std::string& title, const std::string& body,
                              std::function<void()> onClosed, MessagePopupType type) {
    if (IClientMessages* messages = Messages.Get())
        messages->ShowMessage(title, body, std::move(onClosed), type);
}

void ClientHooks::ClearSceneLoading() {
    if (ISceneLoading* loading = SceneLoading.Get()) loading->ClearSceneLoading();
}

void ClientHooks::TransitionToTitle() {
    if (ITitleScene* title = TitleScene.Get()) title->TransitionToTitle();
}

bool ClientHooks::IsUserExist() {
    ISavedPlayer* player = SavedPlayer.Get();
    return player && player->IsUserExist();
}

int32_t ClientHooks::AssetBundleUpdatedAt() {
    ISavedPlayer* player = SavedPlayer.Get();
    // A caller cannot tell this 0 from a saved stamp of 0; IsUserExist answers whether there is a
    // save.
    return player ? player->AssetBundleUpdatedAt() : 0;
}

}  // namespace Tarka::Network
