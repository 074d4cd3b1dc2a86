/*
 * Turns the answers of the name and icon dialogs into server requests and writes the server's
 * reply into the saved profile. A changed answer goes through RequestUpdateName or
 * RequestUpdateIcon to Send, which counts and saves it and then starts the RequestProfileUpdate
 * coroutine. Nothing here keeps a copy of the profile between calls: it is read from the user
 * manager each time, so a loaded user has to exist first. Redraws go through one shared subject,
 * which the coroutine holds as well.
 */
#include "social/profile/ProfileModel.h"

#include <utility>

#include "app/dialogs/ConnectingScope.h"
#include "app/stack/GlobalCanvas.h"
#include "app/text/TextManager.h"
#include "engine/platform/Clipboard.h"
#include "net/ApiErrorCode.h"
#include "net/NetworkClient.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/progression/AchievementSave.h"
#include "social/profile/IconChangeDialog.h"
#include "social/profile/NameChangeDialog.h"

using Nimbel::UI::GlobalCanvas;
using Tarka::Network::ApiName;
using Tarka::Network::NetworkClient;

namespace {

ProfileSave& Profile() {
    return *UserManager::Instance().User->Profile;
}

}  // namespace

void ProfileModel::Init() {
    _onUpdateProfile->OnNext(&Profile());
}

void ProfileModel::OpenChangeName() {
    // The setup lambda below takes this string by reference, so it has to run before this method
    // returns.
    const std::string current = Profile().UserName.value_or("");
    GlobalCanvas::UIStack().Open<NameChangeDialog>(
        GlobalCanvas::Prefabs().NameChangeDialog, WhileAlive([this](const std::string& result) {
            // The answer is compared with the profile as it is now, not with the name the dialog
            // opened with. A null name counts as empty, so an empty answer to it sends nothing.
            if (result != Profile().UserName.value_or("")) RequestUpdateName(result);
        }),
        [&current](NameChangeDialog& dialog) { dialog.Show(current); });
}

void ProfileModel::OpenChangeIcon() {
    const std::int32_t current = Profile().Icon;
    GlobalCanvas::UIStack().Open<IconChangeDialog>(
        GlobalCanvas::Prefabs().IconChangeDialog, WhileAlive([this](std::int32_t result) {
            if (result != Profile().Icon) RequestUpdateIcon(result);
        }),
        [current](IconChangeDialog& dialog) { dialog.Show(current); });
}

void ProfileModel::CopyId() {
    engine::Clipboard::SetText(std::to_string(Profile().Id));
    GlobalCanvas::ShowMessage("", TextManager::Get("ui_profile_copy"), nullptr,
                              GlobalCanvas::PopupType::Small);
}

void ProfileModel::RequestUpdateName(const std::string& name) {
    // The request starts as a copy of the whole profile, so the icon and level go along unchanged
    // with the new name.
    auto request = std::make_shared<Tarka::Request::ProfileUpdate>(Profile().ToProfileUpdate());
    request->user_name = name;
    Send(std::move(request), static_cast<std::int32_t>(AchievementProfile::ChangeName));
}

void ProfileModel::RequestUpdateIcon(std::int32_t icon) {
    auto request = std::make_shared<Tarka::Request::ProfileUpdate>(Profile().ToProfileUpdate());
    request->user_icon = icon;
    Send(std::move(request), static_cast<std::int32_t>(AchievementProfile::ChangeIcon));
}

void ProfileModel::Send(std::shared_ptr<Tarka::Request::ProfileUpdate> request, std::int32_t kind) {
    UserManager& manager = UserManager::Instance();
    // The result of the save is dropped, so a failed save does not hold back the request.
    manager.UpdateAchievement(AchievementType::UpdateProfile, kind, 0);
    (void)manager.User->Save();
    // Not owned by the window: a reply that comes after it closed is still the player's new profile.
    RequestProfileUpdate(std::move(request), _onUpdateProfile, LifetimeToken()).Forget();
}

// Static and with parameters by value: the coroutine frame owns the request, the subject and the
// token, so nothing in it points at a model that may be gone after the co_await.
engine::Task<void> ProfileModel::RequestProfileUpdate(
    std::shared_ptr<Tarka::Request::ProfileUpdate> request,
    std::shared_ptr<engine::Subject<const ProfileSave*>> redraw, engine::CancellationToken windowGone) {
    Nimbel::UI::ConnectingScope connecting;
    const std::unique_ptr<NetworkClient> client = NetworkClient::CreatePost(ApiName::ProfileUpdate, request);
    const NetworkClient::RequestResult result = co_await client->Send();
    if (result == NetworkClient::RequestResult::Success) {
        const auto reply = client->DeserializeResponse<Tarka::Response::ProfileUpdate>();
        // A success whose body gives no reply leaves the profile as it was and redraws nothing.
        if (reply) {
            UserSave& user = *UserManager::Instance().User;
            user.Profile->SetIconAndName(reply->user_icon, reply->user_name.value_or(""));
            (void)user.Save();
            if (!windowGone.IsCancellationRequested()) redraw->OnNext(user.Profile.get());
        }
    } else if (result == NetworkClient::RequestResult::ServerError &&
               client->ErrorCode() == Tarka::Network::ApiErrorCode::Censored) {
        // This is the one error with a message here; other failures end without one from this
        // method.
        GlobalCanvas::ShowMessage("", TextManager::Get("ui_api_censored_name_body"), nullptr,
                                  GlobalCanvas::PopupType::SmallNoTitle);
    }
    client->Dispose();
}
