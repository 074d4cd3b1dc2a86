#include "net/ClientHooks.h"

#include "masterdata/MasterData.h"

namespace Tarka::Network {

namespace {

ClientHooks& Installed() {
    static ClientHooks hooks;
    return hooks;
}

}  // namespace

void ClientHooks::Install(ClientHooks hooks) {
    Installed() = std::move(hooks);
}

const ClientHooks& ClientHooks::Current() {
    return Installed();
}

std::string ClientHooks::Text(std::string_view key) {
    const auto& hooks = Installed();
    return hooks.getText ? hooks.getText(key) : std::string(key);
}

void ClientHooks::ShowMessage(const std::string& title, const std::string& body,
                              std::function<void()> onClosed, MessagePopupType type) {
    const auto& hooks = Installed();
    if (hooks.showMessage) hooks.showMessage(title, body, std::move(onClosed), type);
}

void ClientHooks::ClearSceneLoading() {
    const auto& hooks = Installed();
    if (hooks.clearSceneLoading) hooks.clearSceneLoading();
}

void ClientHooks::TransitionToTitle() {
    const auto& hooks = Installed();
    if (hooks.transitionToTitle) hooks.transitionToTitle();
}

bool ClientHooks::IsUserExist() {
    const auto& hooks = Installed();
    return hooks.isUserExist ? hooks.isUserExist() : false;
}

int32_t ClientHooks::MasterDataUpdatedAt() {
    const auto& hooks = Installed();
    return hooks.masterDataUpdatedAt ? hooks.masterDataUpdatedAt()
                                     : Setting::MasterData::Instance().UpdatedAt();
}

int32_t ClientHooks::AssetBundleUpdatedAt() {
    const auto& hooks = Installed();
    return hooks.assetBundleUpdatedAt ? hooks.assetBundleUpdatedAt() : 0;
}

}  // namespace Tarka::Network
