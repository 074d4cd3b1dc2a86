/*
 * Opens the puzzle's windows from their prefabs on the global stack, with a setup callback that
 * hands over the data and calls Show. Handlers for a dialog's answer are passed to the stack with
 * the open call. The pause window's handler is added to the window itself, and the result screen
 * has none.
 */
#include "puzzle/dialog/PuzzleDialogs.h"

#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "puzzle/dialog/GiveUpDialogPresenter.h"
#include "puzzle/dialog/PauseWindowPresenter.h"
#include "puzzle/dialog/PuzzleTutorialDialog.h"
#include "puzzle/dialog/TimeUpDialogPresenter.h"
#include "puzzle/result/PuzzleResultPresenter.h"

using Nimbel::UI::GlobalCanvas;

void PuzzleDialogs::OpenModeIntroduction(const std::string& titleKey,
                                         const std::vector<std::string>& pageKeys,
                                         std::function<void(UIDialogResult)> onClosed) {
    // The setup callback borrows this call's parameters by reference, so it has to run before Open
    // returns. The other open calls here rely on the same.
    GlobalCanvas::UIStack().Open<PuzzleTutorialDialog>(
        GlobalCanvas::Prefabs().PuzzleTutorialDialog, std::move(onClosed), [&](PuzzleTutorialDialog& dialog) {
            dialog.SetTitleKey(titleKey);
            dialog.SetContentKeys(pageKeys);
            dialog.Show();
        });
}

void PuzzleDialogs::OpenPauseWindow(std::function<void(bool restart)> onResume) {
    GlobalCanvas::UIStack().Open<PauseWindowPresenter>(GlobalCanvas::Prefabs().PauseWindow,
                                                       [&](PauseWindowPresenter& window) {
                                                           // A chained handler rather than a one-time answer,
                                                           // since the window can report repeatedly: give-up
                                                           // and then restart gives false, then true.
                                                           window.AddOnResume(std::move(onResume));
                                                           window.Show();
                                                       });
}

// continuousClearId is the streak challenge to warn about before a give-up counts, 0 for none.
void PuzzleDialogs::OpenGiveUpDialog(const std::vector<ItemData>& droppedItems,
                                     std::int32_t continuousClearId,
                                     std::function<void(UIDialogResult)> onAnswer) {
    GlobalCanvas::UIStack().Open<GiveUpDialogPresenter>(
        GlobalCanvas::Prefabs().GiveUpDialog, std::move(onAnswer),
        [&](GiveUpDialogPresenter& dialog) { dialog.Show(droppedItems, continuousClearId); });
}

// extendTimeCount is the stock of the time booster. With 2 the use button answers Ok, with 0 it
// leads to the shop and the dialog waits.
void PuzzleDialogs::OpenTimeUpDialog(const std::vector<ItemData>& droppedItems, std::int32_t extendTimeCount,
                                     std::int32_t continuousClearId,
                                     std::function<void(UIDialogResult)> onAnswer) {
    GlobalCanvas::UIStack().Open<TimeUpDialogPresenter>(
        GlobalCanvas::Prefabs().TimeUpDialog, std::move(onAnswer), [&](TimeUpDialogPresenter& dialog) {
            dialog.Show(droppedItems, extendTimeCount, continuousClearId);
        });
}

void PuzzleDialogs::OpenResult(std::shared_ptr<PuzzleResult> result) {
    // The pointer is moved on to the screen, so this call keeps no share of the result.
    GlobalCanvas::UIStack().Open<PuzzleResultPresenter>(
        GlobalCanvas::Prefabs().PuzzleResult,
        [&result](PuzzleResultPresenter& screen) { screen.Show(std::move(result)); });
}
