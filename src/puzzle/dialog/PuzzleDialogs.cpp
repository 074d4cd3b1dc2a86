#include "puzzle/dialog/PuzzleDialogs.h"

#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "puzzle/dialog/GiveUpConfirmDialogPresenter.h"
#include "puzzle/dialog/GiveUpDialogPresenter.h"
#include "puzzle/dialog/PauseWindowPresenter.h"
#include "puzzle/dialog/PuzzleTutorialDialog.h"
#include "puzzle/dialog/TimeUpDialogPresenter.h"
#include "puzzle/result/PuzzleResultPresenter.h"

using Nimbel::UI::GlobalCanvas;

void PuzzleDialogs::RegisterTemplates(engine::TemplateRegistry& templates) {
    const Nimbel::UI::PrefabRegister slots;
    PauseWindowPresenter::RegisterTemplate(templates, slots.PauseWindow);
    GiveUpDialogPresenter::RegisterTemplate(templates, slots.GiveUpDialog);
    GiveUpConfirmDialogPresenter::RegisterTemplate(templates, slots.GiveUpConfirmDialog);
    TimeUpDialogPresenter::RegisterTemplate(templates, slots.TimeUpDialog);
    PuzzleTutorialDialog::RegisterTemplate(templates, slots.PuzzleTutorialDialog);
}

void PuzzleDialogs::OpenModeIntroduction(const std::string& titleKey,
                                         const std::vector<std::string>& pageKeys,
                                         std::function<void(UIDialogResult)> onClosed) {
    auto& dialog = GlobalCanvas::UIStack().PushDialogPrefab<PuzzleTutorialDialog>(
        GlobalCanvas::Prefabs().PuzzleTutorialDialog);
    dialog.SetTitleKey(titleKey);
    dialog.SetContentKeys(pageKeys);
    dialog.ChainOnDialogClosed(std::move(onClosed));
    dialog.Show();
}

void PuzzleDialogs::OpenPauseWindow(std::function<void(bool restart)> onResume) {
    PauseWindowPresenter& window = PauseWindowPresenter::Push();
    window.AddOnResume(std::move(onResume));
    window.Show();
}

void PuzzleDialogs::OpenGiveUpDialog(const std::vector<ItemData>& droppedItems,
                                     std::int32_t continuousClearId,
                                     std::function<void(UIDialogResult)> onAnswer) {
    auto& dialog =
        GlobalCanvas::UIStack().PushDialogPrefab<GiveUpDialogPresenter>(GlobalCanvas::Prefabs().GiveUpDialog);
    dialog.ChainOnDialogClosed(std::move(onAnswer));
    dialog.Show(droppedItems, continuousClearId);
}

void PuzzleDialogs::OpenTimeUpDialog(const std::vector<ItemData>& droppedItems, std::int32_t extendTimeCount,
                                     std::int32_t continuousClearId,
                                     std::function<void(UIDialogResult)> onAnswer) {
    auto& dialog =
        GlobalCanvas::UIStack().PushDialogPrefab<TimeUpDialogPresenter>(GlobalCanvas::Prefabs().TimeUpDialog);
    dialog.ChainOnDialogClosed(std::move(onAnswer));
    dialog.Show(droppedItems, extendTimeCount, continuousClearId);
}

void PuzzleDialogs::OpenResult(std::shared_ptr<PuzzleResult> result) {
    PuzzleResultPresenter::Open(std::move(result));
}
