/*
 * Runs a stage as a chain of states moved on by taps, a booster use, popup closings and real-time
 * delays. The path is InitialPopup, HighlightItem, WaitCollectItem1, IndicateBooster, WaitBooster,
 * WaitTouchItem2, WaitCollectItem2, LastPopup, Finish. SetNodes must come before OnStart, which
 * reads the stored nodes. A missing guide drops its highlight but does not stop the chain.
 */
#include "tutorial/puzzle/TutorialPuzzleRule1.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "puzzle/PuzzleItem.h"
#include "tutorial/puzzle/TutorialPuzzlePopup.h"

namespace {

engine::RectTransform* RectOf(const engine::Ref<engine::GameObject>& object) {
    return object ? engine::RectTransform::Of(*object) : nullptr;
}

engine::Vector2 WorldXY(const engine::GameObject& object) {
    const engine::Vector3 p = object.GetTransform().Position();
    return {p.x, p.y};
}

}  // namespace

void TutorialPuzzleRule1::SetNodes(const puzzle::TutorialRuleNodes& nodes) {
    _boosterButton = nodes.hintButton;
    _subjectContainer = nodes.subjectContainer;
    _subject3 = nodes.subject3;
    _levelLayout = nodes.levelLayout;
}

// Null when the layout is gone, the index is past the end or the slot is empty.
engine::GameObject* TutorialPuzzleRule1::GuidedItem(std::size_t index) const {
    if (!_levelLayout) return nullptr;
    const auto& items = _levelLayout->TargetItems();
    if (index >= items.size() || !items[index]) return nullptr;
    return &items[index]->GetGameObject();
}

std::int32_t TutorialPuzzleRule1::GuidedItemId(std::size_t index) const {
    if (!_levelLayout) return 0;
    const auto& items = _levelLayout->TargetItems();
    return index < items.size() && items[index] ? items[index]->ItemId() : 0;
}

void TutorialPuzzleRule1::OnStart() {
    _subState = SubState::InitialPopup;
    if (UIGuide* guide = Guide(); guide && RectOf(_subjectContainer))
        guide->ShowHighlightAnimation(*RectOf(_subjectContainer), false);
    OnClosed(AddPopup("tutorial_stage_1_1", false), [this] {
        UIGuide* guide = Guide();
        // Without a guide there is no hide animation to wait for, so the next step is called
        // directly.
        if (!guide) return HighlightItem();
        guide->HideAnimation(WhileAlive([this] { HighlightItem(); }));
    });
}

void TutorialPuzzleRule1::HighlightItem() {
    // Set before the early return, so the first item can be tapped even if it cannot be
    // highlighted.
    _subState = SubState::HighlightItem;
    UIGuide* circle = GuideCircle();
    const engine::GameObject* item = GuidedItem(0);
    if (!circle || !item) return;
    circle->ShowHighlightAnimation(WorldXY(*item), {ItemHighlightSize, ItemHighlightSize}, true);
    _tracing = true;
}

void TutorialPuzzleRule1::Update() {
    if (!_tracing) return;
    UIGuide* circle = GuideCircle();
    const engine::GameObject* item = GuidedItem(0);
    // The stage's camera may pan and zoom under the highlight: it keeps to the item.
    if (circle && item && !circle->IsAnimation()) circle->SetHighlightPosition(WorldXY(*item));
}

bool TutorialPuzzleRule1::OnTouchedItem(std::int32_t itemId) {
    switch (_subState) {
        case SubState::HighlightItem:
            if (itemId != GuidedItemId(0)) return false;
            // Stops Update from moving the circle while it hides.
            _tracing = false;
            if (UIGuide* circle = GuideCircle()) circle->HideAnimation(nullptr);
            // The state changes at once, so further taps during the delay reach the default case
            // and are refused.
            _subState = SubState::WaitCollectItem1;
            After(WaitCollectItemSec, [this] {
                _subState = SubState::IndicateBooster;
                // Sent after the state change, so that listeners who query the rule see the new
                // state.
                NotifyUpdateState();
                UIGuide* circle = GuideCircle();
                if (engine::RectTransform* button = RectOf(_boosterButton); circle && button)
                    circle->ShowGuide(*button, true, 0);
            });
            return true;
        case SubState::WaitTouchItem2:
            if (itemId != GuidedItemId(1)) return false;
            _subState = SubState::WaitCollectItem2;
            After(WaitCollectItemSec, [this] {
                _subState = SubState::LastPopup;
                if (UIGuide* guide = Guide(); guide && RectOf(_subject3))
                    guide->ShowHighlightAnimation(*RectOf(_subject3), true);
                OnClosed(AddPopup("tutorial_stage_1_2", false), [this] {
                    After(WaitLastPopupSec, [this] {
                        // Finish is reached through the hide animation's callback, or straight
                        // away when there is no guide.
                        auto finish = [this] { _subState = SubState::Finish; };
                        UIGuide* guide = Guide();
                        if (!guide) return finish();
                        guide->HideAnimation(WhileAlive(finish));
                    });
                });
            });
            return true;
        case SubState::Finish:
            // From here on the item at index 2 is the one that counts, however often it is tapped.
            return itemId == GuidedItemId(2);
        default:
            return false;
    }
}

void TutorialPuzzleRule1::OnUseBooster() {
    // A booster used in another state does not move the script, so a second use cannot start a
    // second delay.
    if (_subState != SubState::IndicateBooster) return;
    _subState = SubState::WaitBooster;
    if (UIGuide* circle = GuideCircle()) circle->HideGuide();
    // Taps stay refused until this delay ends, because WaitBooster has no case in OnTouchedItem.
    After(WaitBoosterSec, [this] { _subState = SubState::WaitTouchItem2; });
}
