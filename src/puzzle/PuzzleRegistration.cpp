/*
 * Connects the puzzle to the rest of the program. Small adapter classes implement the interfaces
 * that puzzle and progression code call, and each forwards straight to the scene change, the shop
 * or the spot rules. Register puts one object of each into a service slot and registers the scene
 * and window templates, so callers reach them through the slots without knowing the concrete
 * classes. Reset takes back the bundle cache's template components and this folder's own slots.
 */
#include "puzzle/PuzzleRegistration.h"

#include "engine/core/Engine.h"
#include "engine/core/TemplateRegistry.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "puzzle/PuzzleBundleCache.h"
#include "puzzle/PuzzleServices.h"
#include "puzzle/SpotUtil.h"
#include "puzzle/dialog/GiveUpConfirmDialogPresenter.h"
#include "puzzle/dialog/GiveUpDialogPresenter.h"
#include "puzzle/dialog/PauseWindowPresenter.h"
#include "puzzle/dialog/PuzzleDialogs.h"
#include "puzzle/dialog/PuzzleTutorialDialog.h"
#include "puzzle/dialog/TimeUpDialogPresenter.h"
#include "progression/ProgressionServices.h"
#include "puzzle/result/PuzzleResultPresenter.h"
#include "puzzle/result/TreasureBoxDialog.h"
#include "puzzle/scene/PuzzlePresenter.h"
#include "shop/shop/ShopPresenter.h"

namespace {

// The bundles a game played were on the device, so the way home downloads nothing.
class SceneChange final : public puzzle::IPuzzleScenes {
public:
    void TransitionToHome() override { SceneTransitionManager::Instance().TransitionToHome(false); }
};

// The spot rules that the spot's level-up popup asks for its new drop.
class SpotDrops final : public ISpotDrops {
public:
    std::optional<ItemData> GetNewDropItem(std::int32_t spotId, std::int32_t beforeLevel,
                                           std::int32_t afterLevel) override {
        return SpotUtil::GetNewDropItem(spotId, beforeLevel, afterLevel);
    }
    std::int32_t GetDropSpotIdByItemId(std::int32_t itemId) override {
        return SpotUtil::GetDropSpotIdByItemId(itemId);
    }
    std::int32_t GetReleasedLocationBySpotId(std::int32_t spotId) override {
        return SpotUtil::GetReleasedLocationBySpotId(spotId);
    }
};

// The daily event spot's stage start.
class PuzzleStages final : public IPuzzleStages {
public:
    void TransitionToPuzzle(std::int32_t stageId, std::int32_t modeType, std::int32_t puzzleRule) override {
        // The interface carries the mode as a plain integer, and the cast does not check it, so
        // callers must pass a value that PuzzleModeType defines.
        SceneTransitionManager::Instance().TransitionToPuzzle(stageId, static_cast<PuzzleModeType>(modeType),
                                                              puzzleRule);
    }
};

// The shop window over the puzzle, with the tabs the puzzle may not sell from disabled.
class BoosterShop final : public puzzle::IPuzzleShop {
public:
    void OpenShopFromPuzzle(ShopType firstViewType, std::function<void()> onPostHide) override {
        // The callback is moved on to the presenter, so onPostHide must not be used here after
        // this call.
        ShopPresenter::OpenShopFromPuzzle(firstViewType, std::move(onPostHide));
    }
};

// The slots are given these objects by reference. Static storage keeps them alive after Register
// returns, which a local object would not be.
SceneChange g_sceneChange;
BoosterShop g_boosterShop;
SpotDrops g_spotDrops;
PuzzleStages g_puzzleStages;
PuzzleBundleCache g_bundles;
PuzzleDialogs g_dialogs;

}  // namespace

void PuzzleRegistration::Register() {
    puzzle::PuzzleServices::Scenes.Set(g_sceneChange);
    puzzle::PuzzleServices::Bundles.Set(g_bundles);
    PuzzleBundleCache::RegisterTemplateComponents();
    // The one registry of the engine is shared by the scene and all the windows below, so the
    // engine must be reachable before Register runs.
    engine::TemplateRegistry& templates = engine::Engine::Instance().GetTemplates();
    PuzzlePresenter::RegisterScene(engine::Engine::Instance().GetScenes(), templates);
    PauseWindowPresenter::RegisterTemplate(templates);
    GiveUpDialogPresenter::RegisterTemplate(templates);
    GiveUpConfirmDialogPresenter::RegisterTemplate(templates);
    TimeUpDialogPresenter::RegisterTemplate(templates);
    PuzzleTutorialDialog::RegisterTemplate(templates);
    PuzzleResultPresenter::RegisterTemplate(templates);
    TreasureBoxDialog::RegisterTemplate(templates);
    puzzle::PuzzleServices::Dialogs.Set(g_dialogs);
    puzzle::PuzzleServices::Shop.Set(g_boosterShop);
    // These two slots belong to the progression folder, which this folder depends on. Filling them
    // from here lets the progression's popups call puzzle rules through an interface, without a
    // dependency in the other direction.
    ProgressionServices::SpotDrops.Set(g_spotDrops);
    ProgressionServices::PuzzleStages.Set(g_puzzleStages);
}

// Covers the component registration and the PuzzleServices slots only; the scene, the window
// templates and the two ProgressionServices slots that Register filled are not touched here.
void PuzzleRegistration::Reset() {
    PuzzleBundleCache::UnregisterTemplateComponents();
    puzzle::PuzzleServices::Slots().Reset();
}
