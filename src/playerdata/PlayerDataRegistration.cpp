#include "playerdata/PlayerDataRegistration.h"

#include <cstdint>
#include <optional>

#include "app/UIServices.h"
#include "net/ClientHooks.h"
#include "playerdata/GeneratedResolver.h"
#include "playerdata/ItemCheckSettings.h"
#include "playerdata/UserManager.h"
#include "playerdata/app/SceneFlow.h"
#include "store/ResolverChain.h"

namespace {

// The saved account as the support pages ask for it; a device without a save has none, and asking
// loads nothing then.
class SavedPlayer final : public Nimbel::UI::IPlayerIdentity {
public:
    std::optional<int32_t> ValidUserId() const override {
        if (!UserManager::IsUserExist()) return std::nullopt;
        const UserSave& user = *UserManager::Instance().User;
        if (!user.IsValidUser()) return std::nullopt;
        return user.Profile->Id;
    }
};

// The saved player's stamps that every request carries.
class SavedStamps final : public Tarka::Network::ISavedPlayer {
public:
    bool IsUserExist() override { return UserManager::IsUserExist(); }
    int32_t AssetBundleUpdatedAt() override { return UserManager::Instance().AssetBundle->UpdatedAt(); }
};

SavedPlayer& Player() {
    static SavedPlayer player;
    return player;
}

SavedStamps& Stamps() {
    static SavedStamps stamps;
    return stamps;
}

}  // namespace

void PlayerDataRegistration::Register() {
    // The check constants first: reading a queued ruby record computes its check value.
    ItemCheckSettings::Configure(ItemCheckSettings::FromAppSettings());
    Nimbel::ResolverChain::Join(Nimbel::ResolverChain::Slot::SaveRecords,
                                MessagePack::Resolvers::GeneratedResolver::Instance());
    Tarka::Network::ClientHooks::SavedPlayer.Set(Stamps());
    Nimbel::UI::UIServices::Player.Set(Player());
    SceneFlow::Register();
}

void PlayerDataRegistration::Reset() {
    SceneFlow::Reset();
    UserManager::ResetInstance();
    ItemCheckSettings::Reset();
    PlayerDataServices::Slots().Reset();
}
