#include "playerdata/app/SceneFlow.h"

#include "engine/core/Engine.h"
#include "net/ClientHooks.h"
#include "playerdata/app/SceneStandIns.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "playerdata/app/TransitionParameter.h"

void SceneFlow::Register(engine::Engine& engine) {
    SceneTransitionManager::RegisterTemplates(engine.GetTemplates());
    SceneStandIns::Register(engine.GetScenes());
}

void SceneFlow::FillClientHooks(Tarka::Network::ClientHooks& hooks) {
    hooks.clearSceneLoading = [] { TransitionParameter::Instance().IsSceneLoading = false; };
    hooks.transitionToTitle = [] { SceneTransitionManager::Instance().TransitionToTitle(); };
}
