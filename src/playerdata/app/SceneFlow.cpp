/*
 * Connects the scene change to the places that reach it indirectly: the template and scene
 * registries, the UI kit's player-state slot and the server client's hooks. One static object
 * answers both client hooks. Register has to run before the first change, which builds its overlay
 * from the "Loading" template.
 */
#include "playerdata/app/SceneFlow.h"

#include "app/UIServices.h"
#include "app/screen/SceneLoadingHold.h"
#include "app/stack/PrefabRegister.h"
#include "engine/core/Engine.h"
#include "net/ClientHooks.h"
#include "playerdata/app/LanguageSelectDialog.h"
#include "playerdata/app/LoadingView.h"
#include "playerdata/app/SavedPlayerState.h"
#include "playerdata/app/SceneStandIns.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "playerdata/app/TransitionParameter.h"

namespace {

class SceneChange final : public Tarka::Network::ISceneLoading, public Tarka::Network::ITitleScene {
public:
    // Releases holds whoever took them; one left behind would keep a running change waiting with
    // its overlay up.
    void ClearSceneLoading() override { SceneLoadingHold::ReleaseAll(); }
    void TransitionToTitle() override { SceneTransitionManager::Instance().TransitionToTitle(); }
};

SceneChange& Change() {
    static SceneChange change;
    return change;
}

}  // namespace

void SceneFlow::Register() {
    engine::Engine& engine = engine::Engine::Instance();
    Nimbel::UI::UIServices::PlayerState.Set(SavedPlayerState::Instance());
    LoadingView::RegisterTemplate(engine.GetTemplates());
    LanguageSelectDialog::RegisterTemplate(engine.GetTemplates(),
                                           Nimbel::UI::PrefabRegister().LanguageSelectDialog);
    SceneStandIns::Register(engine.GetScenes());
    FillClientHooks();
}

// The change count and the carried values live in two singletons, so both are reset.
void SceneFlow::Reset() {
    SceneTransitionManager::Instance().Reset();
    TransitionParameter::Instance().Reset();
}

void SceneFlow::FillClientHooks() {
    Tarka::Network::ClientHooks::SceneLoading.Set(Change());
    Tarka::Network::ClientHooks::TitleScene.Set(Change());
}
