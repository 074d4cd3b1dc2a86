#include "puzzle/PuzzleRegistration.h"

#include "engine/core/Engine.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "puzzle/PuzzleBundleCache.h"
#include "puzzle/PuzzleServices.h"
#include "puzzle/dialog/PuzzleDialogs.h"
#include "puzzle/result/PuzzleResultTemplates.h"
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
    puzzle::PuzzleServices::Scenes.Set(g_sceneChange);
    puzzle::PuzzleServices::Bundles.Set(g_bundles);
    PuzzleBundleCache::RegisterTemplateComponents();
    PuzzlePresenter::RegisterScene(engine::Engine::Instance().GetScenes(),
                                   engine::Engine::Instance().GetTemplates());
    PuzzleResultTemplates::Register(engine::Engine::Instance().GetTemplates());
    PuzzleDialogs::RegisterTemplates(engine::Engine::Instance().GetTemplates());
    puzzle::PuzzleServices::Dialogs.Set(g_dialogs);
}

void PuzzleRegistration::Reset() {
    PuzzleBundleCache::UnregisterTemplateComponents();
    puzzle::PuzzleServices::Slots().Reset();
}
