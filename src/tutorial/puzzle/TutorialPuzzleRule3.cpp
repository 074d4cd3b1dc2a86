/*
 * Leads the player through four popups, each opened from the close callback of the one before. The
 * circle guide surrounds the clock under the first page and the booster button under the second
 * and third, and is hidden before the fourth. Closing that last page sets the Finish state, on
 * which the pause, time limit and booster getters depend.
 */
#include "tutorial/puzzle/TutorialPuzzleRule3.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/puzzle/TutorialPuzzlePopup.h"

void TutorialPuzzleRule3::SetNodes(const puzzle::TutorialRuleNodes& nodes) {
    _boosterButton = nodes.timeButton;
    _timeBase = nodes.timeBase;
}

void TutorialPuzzleRule3::OnStart() {
    _subState = SubState::InitialPopup;
    UIGuide* circle = GuideCircle();
    if (const engine::RectTransform* clock = _timeBase ? engine::RectTransform::Of(*_timeBase) : nullptr;
        circle && clock) {
        const engine::Vector3 p = clock->GetTransform().Position();
        const engine::Vector2 size = clock->SizeDelta();
        circle->ShowHighlightAnimation(
            {p.x, p.y}, {size.x + TimeHighlightExtraWidth, size.y + TimeHighlightExtraHeight}, false);
    }
    OnClosed(AddPopup("tutorial_stage_3_1", true), [this] {
        UIGuide* circle = GuideCircle();
        // Without a circle there is no hide animation whose end could open the next page, so the
        // chain goes on directly.
        if (!circle) return ShowBoosterPopups();
        circle->HideAnimation(WhileAlive([this] { ShowBoosterPopups(); }));
    });
}

void TutorialPuzzleRule3::ShowBoosterPopups() {
    UIGuide* circle = GuideCircle();
    if (engine::RectTransform* button = _boosterButton ? engine::RectTransform::Of(*_boosterButton) : nullptr;
        circle && button)
        circle->ShowHighlightAnimation(*button, true);
    OnClosed(AddPopup("tutorial_stage_3_2", true), [this] {
        // The booster's highlight stays for the third page.
        OnClosed(AddPopup("tutorial_stage_3_3", true), [this] {
            auto last = [this] {
                OnClosed(AddPopup("tutorial_stage_3_4", false), [this] {
                    // Set before the notification, so that a getter read in response already gives
                    // the Finish answers.
                    _subState = SubState::Finish;
                    NotifyUpdateState();
                });
            };
            UIGuide* circle = GuideCircle();
            if (!circle) return last();
            circle->HideAnimation(WhileAlive(last));
        });
    });
}
