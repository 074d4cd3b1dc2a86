#include "puzzle/PuzzleRegistration.h"

#include "engine/core/Engine.h"
#include "engine/core/TemplateRegistry.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "puzzle/PuzzleBundleCache.h"
#include "puzzle/PuzzleServices.h"
#include "puzzle/dialog/GiveUpConfirmDialogPresenter.h"
#include "puzzle/dialog/GiveUpDialogPresenter.h"
#include "puzzle/dialog/PauseWindowPresenter.h"
#include "puzzle/dialog/PuzzleDialogs.h"
#include "puzzle/dialog/PuzzleTutorialDialog.h"
#include "puzzle/dialog/TimeUpDialogPresenter.h"
#include "puzzle/result/ItemIconList.h"
#include "puzzle/result/LevelupPopup.h"
#include "puzzle/result/PuzzleResultPresenter.h"
#include "puzzle/result/TreasureBoxDialog.h"
#include "puzzle/result/TutorialPresentDialog.h"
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
    engine::TemplateRegistry& templates = engine::Engine::Instance().GetTemplates();
    PuzzlePresenter::RegisterScene(engine::Engine::Instance().GetScenes(), templates);
    PauseWindowPresenter::RegisterTemplate(templates);
    GiveUpDialogPresenter::RegisterTemplate(templates);
    GiveUpConfirmDialogPresenter::RegisterTemplate(templates);
    TimeUpDialogPresenter::RegisterTemplate(templates);
    PuzzleTutorialDialog::RegisterTemplate(templates);
    PuzzleResultPresenter::RegisterTemplate(templates);
    TreasureBoxDialog::RegisterTemplate(templates);
    LevelupPopup::RegisterTemplate(templates);
    TutorialPresentDialog::RegisterTemplate(templates);
    DropItemListIcon::RegisterTemplate(templates);
    puzzle::PuzzleServices::Dialogs.Set(g_dialogs);
}

void PuzzleRegistration::Reset() {
    PuzzleBundleCache::UnregisterTemplateComponents();
    puzzle::PuzzleServices::Slots().Reset();
}
