#include "title/login/AccountLogin.h"

#include <memory>
#include <string>
#include <utility>

#include "app/dialogs/ConnectingScope.h"
#include "app/text/TextManager.h"
#include "engine/codec/CodecError.h"
#include "engine/platform/Log.h"
#include "masterdata/MasterData.h"
#include "net/ApiInfo.h"
#include "net/ApplicationStatus.h"
#include "net/ClientHooks.h"
#include "net/NetworkClient.h"
#include "net/messages/AccountMessages.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/assets/AssetBundleSave.h"

using Tarka::Network::ApiName;
using Tarka::Network::ApplicationStatus;
using Tarka::Network::ClientHooks;
using Tarka::Network::NetworkClient;

namespace {

// A reply without its bundle list applies nothing: keeping the old list is safer than forgetting every
// bundle. The asset flag is cleared either way, as the reply answered the login.
void ApplyAsset(const std::shared_ptr<Tarka::Definition::Asset>& asset, AssetBundleSave& bundles) {
    if (asset && asset->values && bundles.UpdateManifestFromApiResponse(*asset)) (void)bundles.Save();
    ApplicationStatus::SetShouldUpdateAsset(false);
}

// A success whose record cannot be read leaves the road without credentials: told as a lost connection.
void ShowUnreadableReply() {
    ClientHooks::ShowMessage(
        "", ClientHooks::Text("ui_api_error_connection"), [] { ClientHooks::TransitionToTitle(); },
        Tarka::Network::MessagePopupType::Small);
}

AccountLogin::Result FromRequest(NetworkClient::RequestResult result) {
    return result == NetworkClient::RequestResult::Maintenance ? AccountLogin::Result::Maintenance
                                                               : AccountLogin::Result::Failed;
}

// One account request with the server's maintenance dialog silenced, in a connecting scope: the reply
// when it succeeded and could be read, else null with the outcome to report (an unreadable success has
// shown its message).
template <class TReply, class TRequest>
engine::Task<std::shared_ptr<TReply>> SendAccountRequest(ApiName api, std::shared_ptr<TRequest> request,
                                                         AccountLogin::Result* failure) {
    Nimbel::UI::ConnectingScope connecting;
    std::unique_ptr<NetworkClient> client = NetworkClient::CreatePost(api, request);
    client->SetPreventMaintenanceDialog(true);
    const NetworkClient::RequestResult result = co_await client->Send();
    std::shared_ptr<TReply> reply;
    if (result == NetworkClient::RequestResult::Success) {
        try {
            reply = client->DeserializeResponse<TReply>();
        } catch (const engine::codec::CodecError& error) {
            // Read as a reply without its record: nothing of it is applied.
            engine::Log::Warning(std::string("the reply of ") + Tarka::Network::ApiInfo::Of(api).path +
                                 " does not decode: " + error.what());
        }
    }
    client->Dispose();
    if (result != NetworkClient::RequestResult::Success) {
        *failure = FromRequest(result);
    } else if (!reply) {
        *failure = AccountLogin::Result::Failed;
        ShowUnreadableReply();
    }
    co_return reply;
}

}  // namespace

bool AccountLogin::NeedsRegister() {
    return !UserSave::Exist() || !UserManager::Instance().User->IsValidUser();
}

std::string AccountLogin::DefaultPlayerName(int32_t userId) {
    return TextManager::ReplaceWithKey("default_username_prefix", "id", std::to_string(userId % 10000));
}

engine::Task<AccountLogin::Outcome> AccountLogin::RegisterOrLogin() {
    const bool registering = NeedsRegister();
    UserManager& manager = UserManager::Instance();
    const std::shared_ptr<UserSave> user = manager.User;
    const std::shared_ptr<AssetBundleSave> bundles = manager.AssetBundle;
    std::shared_ptr<Tarka::Definition::Device> device = ApplicationStatus::ApiDeviceInfo();
    Outcome outcome;

    if (registering) {
        auto request = std::make_shared<Tarka::Request::AccountRegister>();
        request->device = std::move(device);
        auto reply = co_await SendAccountRequest<Tarka::Response::AccountRegister>(
            ApiName::AccountRegister, std::move(request), &outcome.result);
        if (!reply) co_return outcome;
        user->UpdateUser(reply->user_id, reply->password.value_or(std::string()));
        user->InitPlayer(DefaultPlayerName(reply->user_id), 1);
        // The new account has no profile on the server yet, whatever an earlier account sent.
        user->Profile->ProfileUpdated = false;
        ApplyAsset(reply->asset, *bundles);
        ApplicationStatus::SaveLoginTime();
        (void)user->Save();
        // Every later request carries stamp 0, so that the server asks for the whole master data.
        (void)Tarka::Setting::MasterData::Instance().ResetUpdatedTime();
        outcome.result = Result::Success;
        co_return outcome;
    }

    auto request =
        std::make_shared<Tarka::Request::AccountLogin>(user->Profile->ToAccountLogin(std::move(device)));
    auto reply = co_await SendAccountRequest<Tarka::Response::AccountLogin>(
        ApiName::AccountLogin, std::move(request), &outcome.result);
    if (!reply) co_return outcome;
    // The saved credentials stay as they are, whatever the reply carries.
    ApplyAsset(reply->asset, *bundles);
    ApplicationStatus::SaveLoginTime();
    if (reply->virtual_currency) outcome.currency = *reply->virtual_currency;
    outcome.result = Result::Success;
    co_return outcome;
}
