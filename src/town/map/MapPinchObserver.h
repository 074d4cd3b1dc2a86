#pragma once

#include <memory>
#include <utility>

#include "app/camera/PanZoomCameraController.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/Task.h"

// Watches for the player's first zoom into the town: once the fingers are off the screen with the view
// zoomed in a fifth of the way from the widest size, it reports once and switches itself off.
class MapPinchObserver : public engine::Component {
public:
    static constexpr float StartDelaySeconds = 1;
    static constexpr float CheckIntervalSeconds = 0.15f;
    static constexpr float ZoomedInShare = 0.2f;

    explicit MapPinchObserver(engine::Ref<Nimbel::PanZoomCameraController> cameraController)
        : _cameraController(std::move(cameraController)) {}

    void StartObserve();
    engine::Observable<engine::Unit> OnPinchOut() const { return _onPinchOut.AsObservable(); }

protected:
    void OnDestroy() override {
        if (_watch) _watch->Cancel();
    }

private:
    engine::Task<void> Watch(engine::CancellationToken token);

    engine::Ref<Nimbel::PanZoomCameraController> _cameraController;
    engine::Subject<engine::Unit> _onPinchOut;
    std::unique_ptr<engine::CancellationSource> _watch;
};
