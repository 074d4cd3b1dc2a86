/*
 * Binds each stream of the channel to one method of a view or of its HUD, through lambdas that
 * hold raw pointers. Each binding is then tied to the scene object that receives it, so the
 * pointer is not used after that object has gone. Bindings add up: a second call with the same
 * view would deliver each event to it twice.
 */
#include "puzzle/PuzzleEventProperty.h"

#include "engine/core/Object.h"
#include "engine/rx/Subscription.h"

namespace {

// A scene object's bindings end with it, so that nothing reaches a destroyed view.
template <class Target>
void TieTo(Target& target, engine::Subscription subscription) {
    // A target that is no scene object gives null here. Its handle is then dropped without ending
    // the subscription, so the binding stays.
    if (auto* object = dynamic_cast<engine::Object*>(&target))
        subscription.AddTo(object->DestroyCancellationToken());
}

}  // namespace

void PuzzleEventProperty::SubscribeToView(puzzle::IPuzzleEventView& view) {
    puzzle::IPuzzleEventView* v = &view;
    // The HUD is asked for once, at binding time. A view that gets its HUD later would miss the
    // booster and clock-hiding events, which are skipped on null.
    puzzle::IPuzzleEventHud* h = view.UI();
    TieTo(view, _onFoundItem.Subscribe([v](const PuzzleFoundEvent& e) { v->FoundItem(e); }));
    TieTo(view, _onTimeUpdate.Subscribe([v](std::int32_t sec) { v->UpdateTime(sec); }));
    if (h) TieTo(*h, _onUpdateBooster.Subscribe([h](const BoosterInfo& info) { h->SetBooster(info); }));
    TieTo(view, _onStartHint.Subscribe([v](std::int32_t id) { v->StartHint(id); }));
    TieTo(view, _onStartTutorialHelper.Subscribe([v](std::int32_t id) { v->StartTutorialHelper(id); }));
    TieTo(view, _onFinishHint.Subscribe([v](std::int32_t id) { v->FinishHint(id); }));
    TieTo(view, _onStartSuggest.Subscribe([v](const PuzzleActiveHint& hint) { v->StartSuggest(hint); }));
    TieTo(view, _onUpdateSuggest.Subscribe([v](float progress) { v->UpdateSuggest(progress); }));
    TieTo(view, _onFinishSuggest.Subscribe([v](std::int32_t id) { v->FinishSuggest(id); }));
    TieTo(view, _onActiveLantern.Subscribe([v](bool active) { v->UseLantern(active); }));
    TieTo(view, _onPause.Subscribe([v](bool isPause) { v->PauseView(isPause); }));
    TieTo(view, _onMissTap.Subscribe([v](std::int32_t penalty) { v->MissTap(penalty); }));
    TieTo(view, _onExtendTime.Subscribe([v](std::int32_t sec) { v->ExtendTime(sec); }));
    if (h) TieTo(*h, _onHideTime.Subscribe([h] { h->HideTime(); }));
    TieTo(view, _onTimeUp.Subscribe([v] { v->TimeUp(); }));
    TieTo(view, _onRestart.Subscribe([v] { v->ReStart(); }));
    TieTo(view, _onWin.Subscribe([v] { v->Win(); }));
}
