#include "main/ApplicationEntry.h"

#include <memory>
#include <string>

#include "app/device/Device.h"
#include "app/device/PerformanceSettings.h"
#include "app/text/Language.h"
#include "app/text/TextManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "main/EntryScene.h"
#include "masterdata/MasterData.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "store/ResolverChain.h"

using Tarka::DataType::Language;

namespace {

// What stands in for a kept object until the subsystem that owns it registers its own: an empty object of
// that name, so that start-up runs through. The scenes' stand-ins come with the scene flow.
void RegisterStandIns() {
    engine::Engine& engine = engine::Engine::Instance();
    for (std::string_view name : ApplicationEntry::KeptObjects) {
        if (engine.GetTemplates().Contains(std::string(name))) continue;
        engine.GetTemplates().Register(
            std::string(name), [name] { return std::make_unique<engine::GameObject>(std::string(name)); });
    }
}

}  // namespace

void ApplicationEntry::Install(engine::ApplicationOptions& options) {
    options.compose = Register;
    options.beforeSceneLoad = OnInitializeBeforeSceneLoad;
    options.afterSceneLoad = [] {
        OnInitializeAfterSceneLoad();
        Nimbel::Common::Device::RuntimeInitializeOnLoad();
    };
    options.buildEntryScene = EntryScene::Build;
}

void ApplicationEntry::Register() {
    engine::RegisterFolders(Folders);
    RegisterStandIns();
}

void ApplicationEntry::OnInitializeBeforeSceneLoad() {
    Nimbel::PerformanceSettings::SetResolution(1920, Nimbel::PerformanceSettings::ResolutionType::Width);
    Nimbel::PerformanceSettings::SetFps(60);
    Nimbel::ResolverChain::InstallDefaultOptions();

    if (!UserSave::Exist()) {
        // A first run touches no save and no master data: the title registers the player and downloads
        // the tables.
        Language::Current = Language::GetDefaultSuffix();
        TextManager::Instance().LoadFromFile(Language::Current);
        return;
    }

    // Completing the user save needs master data, which is not loaded yet: the title completes it.
    UserManager& manager = UserManager::Instance();
    UserSave& user = *manager.User;
    Language::Current = user.Profile->GetLanguage();
    TextManager::Instance().LoadFromFile(Language::Current);
    Tarka::Setting::MasterData::Instance().LoadFromFile();
    if (user.Profile->VersionData->IsVersionUpdated()) {
        // Every table is fetched again by the title; the user save keeps the new version. Both saves
        // log their own failures. A save that did not decode stays on the device as it is: the new
        // record in its place holds nothing of the player's worth writing over it.
        (void)Tarka::Setting::MasterData::Instance().ResetUpdatedTime();
        if (!manager.IsUserSaveUnreadable()) (void)user.Save();
    }
}

void ApplicationEntry::OnInitializeAfterSceneLoad() {
    engine::Engine& engine = engine::Engine::Instance();
    for (std::string_view name : KeptObjects) {
        engine::GameObject* object = engine.Instantiate(std::string(name));
        if (!object) {
            engine::Log::Error("no template for the kept object " + std::string(name));
            continue;
        }
        engine.DontDestroyOnLoad(*object);
    }
}
