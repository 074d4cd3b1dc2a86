/*
 * Fills the warning's widgets from one challenge's data. Each is checked by itself, so a missing
 * one does not keep the others from being filled.
 */
#include "puzzle/dialog/GiveUpConfirmDialogView.h"

#include "app/text/Word.h"

void GiveUpConfirmDialogView::Init(const ChallengeCellData& data) {
    if (engine::Text* title = _parts.challengeTitle.Get()) title->SetText(Word::ChallengeTitle(data.DataId));
    if (ItemIcon* icon = _parts.challengeIcon.Get()) icon->SetItem(data.Reward);
    if (ProgressBar* bar = _parts.challengeProgress.Get()) bar->SetProgress(data.Progress());
    if (engine::Text* count = _parts.challengeProgressCount.Get()) count->SetText(data.ProgressText());
}
