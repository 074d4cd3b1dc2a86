/*
 * Lights the subject list while the stage's one popup is open and hides that light when it closes;
 * without the guide the popup still appears.
 */
#include "tutorial/puzzle/TutorialPuzzleRule2.h"

#include "engine/ui/RectTransform.h"
#include "tutorial/puzzle/TutorialPuzzlePopup.h"

void TutorialPuzzleRule2::OnStart() {
    engine::RectTransform* subjects =
        _subjectContainer ? engine::RectTransform::Of(*_subjectContainer) : nullptr;
    if (UIGuide* guide = Guide(); guide && subjects) guide->ShowHighlightAnimation(*subjects, false);
    OnClosed(AddPopup("tutorial_stage_2_1", false), [this] {
        if (UIGuide* guide = Guide()) guide->HideAnimation(nullptr);
    });
}
