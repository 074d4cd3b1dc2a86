#pragma once

#include <cstdint>

#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "puzzle/BoosterInfo.h"
#include "puzzle/PuzzleActiveHint.h"
#include "puzzle/PuzzleEventView.h"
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
    // view's HUD, UI(), when it has one), in a fixed order. The bindings end when the view or the HUD is
    // destroyed, when they are scene objects; otherwise they last as long as the channel.
    void SubscribeToView(puzzle::IPuzzleEventView& view);

private:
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
