#include "puzzle/PuzzleRegistration.h"

#include "engine/core/Engine.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "puzzle/PuzzleBundleCache.h"
#include "puzzle/PuzzleServices.h"
#include "puzzle/dialog/PuzzleDialogs.h"
#include "puzzle/result/PuzzleResultPresenter.h"
#include "puzzle/result/PuzzleResultTemplates.h"
#include "puzzle/result/ResultServices.h"
#include "puzzle/scene/PuzzlePresenter.h"

namespace {

// The bundles a game played were on the device, so the way home downloads nothing.
class SceneChange final : public puzzle::IPuzzleScenes {
public:
    void TransitionToHome() override { SceneTransitionManager::Instance().TransitionToHome(false); }
};

SceneChange g_sceneChange;
PuzzleBundleCache g_bundles;
PuzzleDialogs g_dialogs;

}  // namespace

void PuzzleRegistration::Register() {
    puzzle::PuzzleServices::Scenes = &g_sceneChange;
    puzzle::PuzzleServices::Bundles = &g_bundles;
    PuzzleBundleCache::RegisterTemplateComponents();
    PuzzlePresenter::RegisterScene(engine::Engine::Instance().GetScenes(),
                                   engine::Engine::Instance().GetTemplates());
    PuzzleResultTemplates::Register(engine::Engine::Instance().GetTemplates());
    PuzzleDialogs::RegisterTemplates(engine::Engine::Instance().GetTemplates());
    g_dialogs.SetResultOpener(
        [](std::shared_ptr<PuzzleResult> result) { PuzzleResultPresenter::Open(std::move(result)); });
    puzzle::PuzzleServices::Dialogs = &g_dialogs;
}

void PuzzleRegistration::Reset() {
    PuzzleBundleCache::UnregisterTemplateComponents();
    puzzle::PuzzleServices::Reset();
    puzzle::ResultServices::Reset();
}
