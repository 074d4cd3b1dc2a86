#pragma once

#include <memory>

#include "app/screen/BaseView.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"

namespace Nimbel {

// The connecting indicator of the global canvas. Its animation appears only after a delay, so quick
// exchanges stay invisible, and once it has appeared it stays for a minimum time, so it never blinks.
// The view's own object is active from Show until the hide has completed.
class ConnectingView final : public BaseView {
public:
    void SetAnimationView(engine::GameObject* view) { _animationView = view; }
    engine::GameObject* AnimationView() const { return _animationView.Get(); }
    float DelayTime() const { return _delayTime; }
    void SetDelayTime(float seconds) { _delayTime = seconds; }
    float GuaranteeTime() const { return _guaranteeTime; }
    void SetGuaranteeTime(float seconds) { _guaranteeTime = seconds; }

    void Show();
    void Hide();
    void StopDelayRoutine();
    engine::Task<void> ShowWithDelay(float delay);
    engine::Task<void> HideWithDelay(float delay);

private:
    // A token for one delayed step, ended by StopDelayRoutine or by the view's destruction.
    engine::CancellationToken BeginDelayRoutine();
    void SetAnimationActive(bool active);
    float Now() const;

    engine::Ref<engine::GameObject> _animationView;
    std::unique_ptr<engine::CancellationSource> _delayRoutine;
    float _timeAtShow = 0;
    float _delayTime = 0;
    float _guaranteeTime = 0;
};

}  // namespace Nimbel
