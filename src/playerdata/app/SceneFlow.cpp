#include "playerdata/app/SceneFlow.h"

#include <utility>

#include "app/UIServices.h"
#include "app/stack/PrefabRegister.h"
#include "engine/core/Engine.h"
#include "net/ClientHooks.h"
#include "playerdata/app/LanguageSelectDialog.h"
#include "playerdata/app/SavedPlayerState.h"
#include "playerdata/app/SceneStandIns.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "playerdata/app/TransitionParameter.h"

void SceneFlow::Register() {
    engine::Engine& engine = engine::Engine::Instance();
    Nimbel::UI::UIServices::PlayerState = &SavedPlayerState::Instance();
    SceneTransitionManager::RegisterTemplates(engine.GetTemplates());
    LanguageSelectDialog::RegisterTemplate(engine.GetTemplates(),
                                           Nimbel::UI::PrefabRegister().LanguageSelectDialog);
    SceneStandIns::Register(engine.GetScenes());
    Tarka::Network::ClientHooks hooks = Tarka::Network::ClientHooks::Current();
    FillClientHooks(hooks);
    Tarka::Network::ClientHooks::Install(std::move(hooks));
}

void SceneFlow::Reset() {
    if (Nimbel::UI::UIServices::PlayerState == &SavedPlayerState::Instance()) {
        Nimbel::UI::UIServices::PlayerState = nullptr;
    }
    SceneTransitionManager::SetAssetDownloadScreen(nullptr);
    SceneTransitionManager::Instance().Reset();
    TransitionParameter::Instance().Reset();
}

void SceneFlow::FillClientHooks(Tarka::Network::ClientHooks& hooks) {
    hooks.clearSceneLoading = [] { TransitionParameter::Instance().IsSceneLoading = false; };
    hooks.transitionToTitle = [] { SceneTransitionManager::Instance().TransitionToTitle(); };
}
