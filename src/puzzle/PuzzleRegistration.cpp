#include "puzzle/PuzzleRegistration.h"

#include "engine/core/Engine.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "puzzle/PuzzleServices.h"
#include "puzzle/result/PuzzleResultTemplates.h"
#include "puzzle/result/ResultServices.h"

namespace {

// The bundles a game played were on the device, so the way home downloads nothing.
class SceneChange final : public puzzle::IPuzzleScenes {
public:
    void TransitionToHome() override { SceneTransitionManager::Instance().TransitionToHome(false); }
};

SceneChange g_sceneChange;

}  // namespace

void PuzzleRegistration::Register() {
    puzzle::PuzzleServices::Scenes = &g_sceneChange;
    PuzzleResultTemplates::Register(engine::Engine::Instance().GetTemplates());
}

void PuzzleRegistration::Reset() {
    puzzle::PuzzleServices::Reset();
    puzzle::ResultServices::Reset();
}
