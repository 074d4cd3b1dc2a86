/*
 * Runs a cancellable polling task: StartObserve cancels the previous watch and links the new one
 * to the component's destruction, and Watch sleeps between looks at the camera and ends when its
 * condition holds or the camera is gone.
 */
#include "town/map/MapPinchObserver.h"

#include "engine/input/Input.h"
#include "engine/task/Awaitables.h"

void MapPinchObserver::StartObserve() {
    if (_watch) _watch->Cancel();
    _watch = std::make_unique<engine::CancellationSource>(
        engine::CancellationSource::CreateLinked({DestroyCancellationToken()}));
    Watch(_watch->Token()).Forget();
}

engine::Task<void> MapPinchObserver::Watch(engine::CancellationToken token) {
    co_await engine::Delay(StartDelaySeconds, token);
    Nimbel::PanZoomCameraController* controller = _cameraController.Get();
    if (!controller || !controller->Camera()) co_return;
    const float maximum = controller->MaxZoomSize();
    // With a widest size of 10 and a closest of 5 the target is 10 + (5 - 10) * 0.2 = 9.
    const float target = maximum + (controller->MinZoomSize() - maximum) * ZoomedInShare;
    while (true) {
        co_await engine::Delay(CheckIntervalSeconds, token);
        // Fetched again after each wait, as the camera may have been destroyed meanwhile.
        controller = _cameraController.Get();
        if (!controller || !controller->Camera()) co_return;
        if (engine::Input::TouchCount() == 0 && controller->Camera()->OrthographicSize() <= target) break;
    }
    _onPinchOut.OnNext({});
    _watch->Cancel();
    SetEnabled(false);
}
