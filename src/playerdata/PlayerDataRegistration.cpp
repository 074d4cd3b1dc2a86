#include "playerdata/PlayerDataRegistration.h"

#include <optional>
#include <utility>

#include "app/UIServices.h"
#include "app/text/LocalizeFilter.h"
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

SavedPlayer& Player() {
    static SavedPlayer player;
    return player;
}

}  // namespace

void PlayerDataRegistration::Register() {
    // The check constants first: reading a queued ruby record computes its check value.
    ItemCheckSettings::Configure(ItemCheckSettings::FromAppSettings());
    Nimbel::ResolverChain::Join(Nimbel::ResolverChain::Slot::SaveRecords,
                                MessagePack::Resolvers::GeneratedResolver::Instance());

    Tarka::Network::ClientHooks hooks = Tarka::Network::ClientHooks::Current();
    hooks.isUserExist = [] { return UserManager::IsUserExist(); };
    hooks.assetBundleUpdatedAt = [] { return UserManager::Instance().AssetBundle->UpdatedAt(); };
    Tarka::Network::ClientHooks::Install(std::move(hooks));
    Nimbel::UI::UIServices::Player = &Player();
    LocalizeFilter::SetUserExistQuery([] { return UserManager::IsUserExist(); });
    SceneFlow::Register();
}

void PlayerDataRegistration::Reset() {
    SceneFlow::Reset();
    UserManager::ResetInstance();
    UserManager::SetBundleCacheClear(nullptr);
    NotificationSave::SetQueueStarter(nullptr);
    TutorialSave::SetStepReporter(nullptr);
    ItemCheckSettings::Reset();
    if (Nimbel::UI::UIServices::Player == &Player()) Nimbel::UI::UIServices::Player = nullptr;
    LocalizeFilter::SetUserExistQuery(nullptr);
}
