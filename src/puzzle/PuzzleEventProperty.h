#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/rx/Subscription.h"
#include "puzzle/BoosterInfo.h"
#include "puzzle/PuzzleActiveHint.h"
#include "puzzle/PuzzleFoundEvent.h"

// The one-way channel from a puzzle model to its view and HUD: one stream per kind of event, delivered
// synchronously. Nothing is kept or replayed, so the view subscribes before the model initialises.
class PuzzleEventProperty {
public:
    using Unit = engine::Unit;

    // A miss; its time penalty in whole seconds, 0 for none.
    void MissTap(std::int32_t penaltyTime) { _onMissTap.OnNext(penaltyTime); }
    void FoundItem(const PuzzleFoundEvent& foundEvent) { _onFoundItem.OnNext(foundEvent); }
    void UpdateTime(std::int32_t remainingSec) { _onTimeUpdate.OnNext(remainingSec); }
    void UpdateBooster(const BoosterInfo& boosterInfo) { _onUpdateBooster.OnNext(boosterInfo); }
    void FinishHint(std::int32_t hintId) { _onFinishHint.OnNext(hintId); }
    void StartHint(std::int32_t targetItemId) { _onStartHint.OnNext(targetItemId); }
    void StartTutorialHelper(std::int32_t targetItemId) { _onStartTutorialHelper.OnNext(targetItemId); }
    void ExtendTime(std::int32_t timeSec) { _onExtendTime.OnNext(timeSec); }
    void ActivateLantern(bool active) { _onActiveLantern.OnNext(active); }
    void Pause(bool isPause) { _onPause.OnNext(isPause); }
    void StartSuggest(const PuzzleActiveHint& activeHint) { _onStartSuggest.OnNext(activeHint); }
    void UpdateSuggest(float progress) { _onUpdateSuggest.OnNext(progress); }
    void FinishSuggest(std::int32_t suggestId) { _onFinishSuggest.OnNext(suggestId); }
    void HideTime() { _onHideTime.OnNext(); }
    void TimeUp() { _onTimeUp.OnNext(); }
    void Win() { _onWin.OnNext(); }
    void Restart() { _onRestart.OnNext(); }

    engine::Observable<std::int32_t> OnMissTap() const { return _onMissTap.AsObservable(); }
    engine::Observable<PuzzleFoundEvent> OnFoundItem() const { return _onFoundItem.AsObservable(); }
    engine::Observable<std::int32_t> OnTimeUpdate() const { return _onTimeUpdate.AsObservable(); }
    engine::Observable<BoosterInfo> OnUpdateBooster() const { return _onUpdateBooster.AsObservable(); }
    engine::Observable<std::int32_t> OnFinishHint() const { return _onFinishHint.AsObservable(); }
    engine::Observable<std::int32_t> OnStartHint() const { return _onStartHint.AsObservable(); }
    engine::Observable<std::int32_t> OnStartTutorialHelper() const {
        return _onStartTutorialHelper.AsObservable();
    }
    engine::Observable<std::int32_t> OnExtendTime() const { return _onExtendTime.AsObservable(); }
    engine::Observable<bool> OnActiveLantern() const { return _onActiveLantern.AsObservable(); }
    engine::Observable<bool> OnPause() const { return _onPause.AsObservable(); }
    engine::Observable<PuzzleActiveHint> OnStartSuggest() const { return _onStartSuggest.AsObservable(); }
    engine::Observable<float> OnUpdateSuggest() const { return _onUpdateSuggest.AsObservable(); }
    engine::Observable<std::int32_t> OnFinishSuggest() const { return _onFinishSuggest.AsObservable(); }
    engine::Observable<Unit> OnHideTime() const { return _onHideTime.AsObservable(); }
    engine::Observable<Unit> OnTimeUp() const { return _onTimeUp.AsObservable(); }
    engine::Observable<Unit> OnWin() const { return _onWin.AsObservable(); }
    engine::Observable<Unit> OnRestart() const { return _onRestart.AsObservable(); }

    // Binds every stream to its one reaction of the view (the booster and clock-hiding streams to the
    // view's HUD, UI()), in a fixed order. The bindings end when the view or the HUD is destroyed, when
    // they are scene objects; otherwise the caller keeps them alive as long as the channel.
    template <class View>
    void SubscribeToView(View& view);

private:
    template <class Target>
    static void TieTo(Target& target, engine::Subscription subscription) {
        if constexpr (std::is_base_of_v<engine::Object, Target>)
            subscription.AddTo(target.DestroyCancellationToken());
    }

    engine::Subject<std::int32_t> _onMissTap;
    engine::Subject<PuzzleFoundEvent> _onFoundItem;
    engine::Subject<std::int32_t> _onTimeUpdate;
    engine::Subject<BoosterInfo> _onUpdateBooster;
    engine::Subject<std::int32_t> _onFinishHint;
    engine::Subject<std::int32_t> _onStartHint;
    engine::Subject<std::int32_t> _onStartTutorialHelper;
    engine::Subject<std::int32_t> _onExtendTime;
    engine::Subject<bool> _onActiveLantern;
    engine::Subject<bool> _onPause;
    engine::Subject<PuzzleActiveHint> _onStartSuggest;
    engine::Subject<float> _onUpdateSuggest;
    engine::Subject<std::int32_t> _onFinishSuggest;
    engine::Subject<Unit> _onHideTime;
    engine::Subject<Unit> _onTimeUp;
    engine::Subject<Unit> _onWin;
    engine::Subject<Unit> _onRestart;
};

template <class View>
void PuzzleEventProperty::SubscribeToView(View& view) {
    auto& hud = [&]() -> auto& {
        if constexpr (std::is_pointer_v<std::remove_cvref_t<decltype(view.UI())>>)
            return *view.UI();
        else
            return view.UI();
    }
    ();
    View* v = &view;
    auto* h = &hud;
    TieTo(view, _onFoundItem.Subscribe([v](const PuzzleFoundEvent& e) { v->FoundItem(e); }));
    TieTo(view, _onTimeUpdate.Subscribe([v](std::int32_t sec) { v->UpdateTime(sec); }));
    TieTo(hud, _onUpdateBooster.Subscribe([h](const BoosterInfo& info) { h->SetBooster(info); }));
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
    TieTo(hud, _onHideTime.Subscribe([h] { h->HideTime(); }));
    TieTo(view, _onTimeUp.Subscribe([v] { v->TimeUp(); }));
    TieTo(view, _onRestart.Subscribe([v] { v->ReStart(); }));
    TieTo(view, _onWin.Subscribe([v] { v->Win(); }));
}
