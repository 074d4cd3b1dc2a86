#include "title/screen/TitleModel.h"

#include <memory>
#include <utility>

#include "app/dialogs/ConnectingScope.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/UIDialogResult.h"
#include "app/text/TextManager.h"
#include "assets/AssetBundleCache.h"
#include "assets/IconManager.h"
#include "engine/core/Application.h"
#include "engine/core/CancellationToken.h"
#include "engine/platform/Device.h"
#include "engine/platform/UrlOpener.h"
#include "engine/task/Awaitables.h"
#include "net/AppEnvironment.h"
#include "net/ApplicationStatus.h"
#include "net/ClientHooks.h"
#include "net/NetworkClient.h"
#include "net/messages/ProfileMessages.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "title/analytics/SdkManager.h"
#include "title/login/AccountLogin.h"
#include "title/login/LoadRoutine.h"
#include "title/notice/MaintenanceNotice.h"
#include "title/notice/NewsCheck.h"
#include "title/support/SupportMenuPresenter.h"
#include "title/terms/TermsOfUseDialog.h"

using Nimbel::UI::GlobalCanvas;
using Tarka::Network::ApiErrorCode;
using Tarka::Network::ApiName;
using Tarka::Network::ApplicationStatus;
using Tarka::Network::NetworkClient;

void TitleModel::Init() {
    TitleData data;
    if (UserSave::Exist()) data.UserId = std::to_string(UserManager::Instance().User->Profile->Id);
    data.Version = engine::Device::AppVersion();
    _onInit.OnNext(data);
    _onInit.OnCompleted();
}

void TitleModel::OnTouchScreen() {
    if (_isLoading) return;
    if (SdkManager* sdk = SdkManager::Instance()) sdk->Init();
    const std::shared_ptr<UserSave> user = UserManager::Instance().User;
    if (user->Terms->TermsOfUseAgreement) {
        StartLoginRoutine();
        return;
    }
    // The dialog may outlive the title (a scene change clears the stack): it holds the model weakly.
    GlobalCanvas::UIStack().Open<TermsOfUseDialog>(
        GlobalCanvas::Prefabs().TermsOfUseDialog, [weak = weak_from_this()](UIDialogResult result) {
            if (result != UIDialogResult::Ok) return;
            std::shared_ptr<TitleModel> self = weak.lock();
            if (!self) return;
            // Written by the next save of the user record.
            UserManager::Instance().User->Terms->TermsOfUseAgreement = true;
            self->StartLoginRoutine();
        });
}

void TitleModel::OnBackKey() {
    GlobalCanvas::ShowPopupWithKey("", QuitConfirmKey, [](UIDialogResult result) {
        if (result == UIDialogResult::Ok) engine::Application::RequestStop();
    });
}

void TitleModel::OpenSupport() {
    GlobalCanvas::UIStack().Open<SupportMenuPresenter>(GlobalCanvas::Prefabs().SupportMenuDialog);
}

void TitleModel::StartLoginRoutine() {
    // A second start while one runs is refused by the flag the routine sets first.
    if (_isLoading) return;
    LoginRoutine().Forget();
}

engine::Task<bool> TitleModel::UploadFirstProfile() {
    const std::shared_ptr<UserSave> user = UserManager::Instance().User;
    if (user->Profile->ProfileUpdated) co_return true;
    NetworkClient::RequestResult result;
    ApiErrorCode error{};
    {
        Nimbel::UI::ConnectingScope connecting;
        auto request = std::make_shared<Tarka::Request::ProfileUpdate>(user->Profile->ToProfileUpdate());
        std::unique_ptr<NetworkClient> client = NetworkClient::CreatePost(ApiName::ProfileUpdate, request);
        result = co_await client->Send();
        error = client->ErrorCode();
        client->Dispose();
    }
    if (result == NetworkClient::RequestResult::Success) {
        // Written by the load routine's final save.
        user->Profile->ProfileUpdated = true;
        co_return true;
    }
    // The client stays silent about a refused name; without a word the title would ignore every tap.
    if (result == NetworkClient::RequestResult::ServerError && error == ApiErrorCode::Censored) {
        GlobalCanvas::ShowMessage(
            "", TextManager::Get(CensoredNameKey),
            [](UIDialogResult) { Tarka::Network::ClientHooks::TransitionToTitle(); },
            GlobalCanvas::PopupType::Small);
    }
    co_return false;
}

engine::Task<void> TitleModel::LoginRoutine() {
    const std::shared_ptr<TitleModel> self = shared_from_this();
    _isLoading = true;

    const AccountLogin::Outcome account = co_await AccountLogin::RegisterOrLogin();
    if (account.result == AccountLogin::Result::Maintenance) {
        _isLoading = false;
        MaintenanceNotice::CheckMaintenance().Forget();
        co_return;
    }
    // The client's dialog (or the account step's) returns to the title.
    if (account.result != AccountLogin::Result::Success) co_return;
    if (!co_await UploadFirstProfile()) co_return;

    bool loaded = false;
    try {
        co_await LoadRoutine::Run();
        loaded = true;
    } catch (const engine::OperationCanceledException&) {
        // The download's dialog returns to the title.
    }
    if (!loaded) co_return;

    co_await NewsCheck::FetchNewsUpdate();
    SdkManager::DailyStatusEvent(account.currency);
    // Assets are freed with their last holder; the objects destroyed this frame let theirs go at its end.
    co_await engine::NextFrame();
    if (IconManager* icons = IconManager::Instance()) icons->Clear();
    Nimbel::AssetBundleCache::Instance().RemoveUnusedAssetBundle();

    if (ApplicationStatus::ShouldUpdateApplication()) {
        _isLoading = false;
        // Whatever closes the message opens the store page; the title takes taps again.
        GlobalCanvas::ShowMessageWithKey("", RequireUpdateKey, [](UIDialogResult) {
            engine::UrlOpener::Open(Tarka::Network::AppEnvironment::StoreRoot());
        });
        co_return;
    }
    // The download window on the way may be closed with the scene kept: the title takes taps again.
    SceneTransitionManager::Instance().TransitionToHome(UserManager::Instance().IsTutorialFinished(),
                                                        [weak = weak_from_this()] {
                                                            if (auto title = weak.lock())
                                                                title->_isLoading = false;
                                                        });
}
