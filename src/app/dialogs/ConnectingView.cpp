/*
 * Runs the connecting indicator as two cancellable delayed steps, one that reveals the animation
 * and one that hides it. Show and Hide cancel the pending step before starting their own, so the
 * latest call decides the outcome. The steps share _timeAtShow, from which Hide works out how much
 * of the minimum time is left.
 */
#include "app/dialogs/ConnectingView.h"

#include "engine/core/Engine.h"
#include "engine/task/Awaitables.h"

namespace Nimbel {

float ConnectingView::Now() const {
    return static_cast<float>(engine::Engine::Instance().GetTime().ScaledTime());
}

void ConnectingView::SetAnimationActive(bool active) {
    if (engine::GameObject* view = _animationView.Get()) view->SetActive(active);
}

engine::CancellationToken ConnectingView::BeginDelayRoutine() {
    // Linking to the destroy token also ends the wait when the view is destroyed.
    _delayRoutine = std::make_unique<engine::CancellationSource>(
        engine::CancellationSource::CreateLinked({DestroyCancellationToken()}));
    return _delayRoutine->Token();
}

void ConnectingView::StopDelayRoutine() {
    if (!_delayRoutine) return;
    _delayRoutine->Cancel();
    _delayRoutine.reset();
}

void ConnectingView::Show() {
    GetGameObject().SetActive(true);
    StopDelayRoutine();
    engine::StartTask(ShowWithDelay(_delayTime));
}

void ConnectingView::Hide() {
    StopDelayRoutine();
    // While a show still waits for its delay, _timeAtShow is 0 and the whole running time counts.
    const float elapsed = Now() - _timeAtShow;
    if (elapsed > _guaranteeTime) {
        SetAnimationActive(false);
        GetGameObject().SetActive(false);
        return;
    }
    // With a minimum of 1 s and 0.2 s already on screen, the hide waits the remaining 0.8 s.
    engine::StartTask(HideWithDelay(_guaranteeTime - elapsed));
}

engine::Task<void> ConnectingView::ShowWithDelay(float delay) {
    engine::CancellationToken token = BeginDelayRoutine();
    _timeAtShow = 0;
    SetAnimationActive(false);
    co_await engine::Delay(delay, token);
    _timeAtShow = Now();
    SetAnimationActive(true);
    // The step is over, so a later StopDelayRoutine finds nothing to cancel.
    _delayRoutine.reset();
}

engine::Task<void> ConnectingView::HideWithDelay(float delay) {
    engine::CancellationToken token = BeginDelayRoutine();
    SetAnimationActive(true);
    co_await engine::Delay(delay, token);
    SetAnimationActive(false);
    GetGameObject().SetActive(false);
    _delayRoutine.reset();
}

}  // namespace Nimbel
