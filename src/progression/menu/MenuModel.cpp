/*
 * Turns the menu's clicks and switch changes into windows, scene changes, stored settings and a
 * server request. The model does not touch the menu itself but reports through three subjects: the
 * starting switch values, the friend answer, and hiding or showing. ClickMenu is the hub for the
 * entries, and those that hide the menu go through Cover. The ruby entry runs as a task, so its
 * dialog opens only after the reply.
 */
#include "progression/menu/MenuModel.h"

#include <functional>
#include <memory>
#include <string>

#include "app/audio/AudioManager.h"
#include "app/dialogs/ConnectingScope.h"
#include "app/stack/GlobalCanvas.h"
#include "app/text/Language.h"
#include "net/NetworkClient.h"
#include "net/messages/VirtualCurrencyMessages.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/app/LanguageSelectDialog.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "progression/ProgressionServices.h"
#include "shop/inventory/InventoryPresenter.h"
#include "shop/ruby/RubyDetailDialog.h"
#include "store/SettingSave.h"

using Nimbel::UI::GlobalCanvas;
using Tarka::Network::ApiName;
using Tarka::Network::NetworkClient;

namespace {

constexpr std::int32_t FullVolume = 100;

}  // namespace

void MenuModel::Init() {
    const SettingSave& settings = *UserManager::Instance().User->SettingData;
    // A switch is on for any volume above 0, so a stored 40 shows as on and 0 as off.
    _onInit.OnNext({settings.BackgroundMusicVolume > 0, settings.SoundEffectVolume > 0});
    _onInit.OnCompleted();
}

template <class Open>
void MenuModel::Cover(Open&& open) {
    // The hide goes out before the window opens, and the callback given to the window sends the
    // matching false. WhileAlive wraps it, since it captures this model and may be called long
    // after the click.
    _onCoverMenu.OnNext(true);
    open(GlobalCanvas::UIStack(), std::function<void()>(WhileAlive([this] { _onCoverMenu.OnNext(false); })));
}

void MenuModel::ClickMenu(MenuView::MenuType type) {
    using Type = MenuView::MenuType;
    Nimbel::UI::UIStack& stack = GlobalCanvas::UIStack();
    switch (type) {
        case Type::Inventory:
            Cover([](Nimbel::UI::UIStack& on, std::function<void()> onClosed) {
                on.PushPrefab<InventoryPresenter>(GlobalCanvas::Prefabs().Inventory, std::move(onClosed))
                    .Show();
            });
            break;
        case Type::Profile:
        case Type::Collection: {
            const auto& slot = type == Type::Profile ? ProgressionServices::ProfileWindow
                                                     : ProgressionServices::CollectionWindow;
            // The slot is checked before Cover, because hiding the menu with no window to open
            // would leave nobody to bring it back.
            if (IMenuWindow* window = slot.Get()) {
                Cover([window](Nimbel::UI::UIStack& on, std::function<void()> onClosed) {
                    window->Open(on, std::move(onClosed));
                });
            }
            break;
        }
        case Type::Friend:
            _onOpenFriend.OnNext(1);
            break;
        case Type::Ruby:
            RequestRubyDetail();
            break;
        case Type::DeviceMigration:
            // No close callback is passed: the menu was not hidden, so nothing has to show it
            // again.
            if (IMenuWindow* window = ProgressionServices::MigrationDialog.Get())
                window->Open(stack, nullptr);
            break;
        case Type::Language: {
            const std::string language = Tarka::DataType::Language::Current;
            stack.Open<LanguageSelectDialog>(
                GlobalCanvas::Prefabs().LanguageSelectDialog,
                [&language](LanguageSelectDialog& dialog) { dialog.Show(language); });
            break;
        }
        case Type::PrivacyPolicy:
            GlobalCanvas::ShowPrivacyPolicy();
            break;
        case Type::Help:
            GlobalCanvas::ShowHelp();
            break;
        case Type::BackToTitle:
            SceneTransitionManager::Instance().TransitionToTitle();
            break;
    }
}

void MenuModel::ChangeBgmValue(bool on) {
    UserSave& user = *UserManager::Instance().User;
    // Switching on stores 100 whatever was there before: a volume of 40 turned off and on again
    // comes back as 100.
    user.SettingData->BackgroundMusicVolume = on ? FullVolume : 0;
    // The audio manager may be absent; the setting is stored and saved either way.
    if (Nimbel::AudioManager* audio = Nimbel::AudioManager::Instance()) audio->SetBgmVolume(on ? 1.0f : 0.0f);
    (void)user.Save();
}

void MenuModel::ChangeSeValue(bool on) {
    UserSave& user = *UserManager::Instance().User;
    user.SettingData->SoundEffectVolume = on ? FullVolume : 0;
    if (Nimbel::AudioManager* audio = Nimbel::AudioManager::Instance()) audio->SetSeVolume(on ? 1.0f : 0.0f);
    (void)user.Save();
}

void MenuModel::RequestRubyDetail() {
    engine::Run(AsyncRequestRubyDetail(), LifetimeToken());
}

engine::Task<void> MenuModel::AsyncRequestRubyDetail() {
    // Lives as long as the coroutine, so it covers the wait for the server and ends on the early
    // return too.
    Nimbel::UI::ConnectingScope connecting;
    const std::unique_ptr<NetworkClient> client = NetworkClient::CreateGet(ApiName::VirtualCurrencyList);
    if (co_await client->Send() != NetworkClient::RequestResult::Success) co_return;
    const auto reply = client->DeserializeResponse<Tarka::Response::VirtualCurrencyList>();
    // A reply without a currency entry falls back to a default one, and the dialog still opens.
    const Tarka::Definition::VirtualCurrency split =
        reply && reply->virtual_currency ? *reply->virtual_currency : Tarka::Definition::VirtualCurrency{};
    GlobalCanvas::UIStack().Open<RubyDetailDialog>(
        GlobalCanvas::Prefabs().RubyDetailDialog,
        [&split](RubyDetailDialog& dialog) { dialog.Show(split.paid_amount, split.free_amount); });
    client->Dispose();
}
