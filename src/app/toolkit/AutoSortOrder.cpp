/*
 * Turns an object's height into its renderer's sorting order at start, when the offset changes
 * and, while the per-frame step runs, on frames that find the transform changed. An update without
 * a renderer or transform does nothing, so Awake looks both up first. The cancellation source both
 * marks the step as running and ends its loop.
 */
#include "app/toolkit/AutoSortOrder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/task/Awaitables.h"

namespace Nimbel {

void HeightSortStep::SetIsCheckEveryFrame(bool check) {
    if (check) {
        if (!_autoUpdateStep) {
            // Linked to the destroy token, so the loop ends with the object as well as on request.
            _autoUpdateStep = std::make_unique<engine::CancellationSource>(
                engine::CancellationSource::CreateLinked({DestroyCancellationToken()}));
            EveryFrame(_autoUpdateStep->Token()).Forget();
        }
    } else if (_autoUpdateStep) {
        _autoUpdateStep->Cancel();
        _autoUpdateStep.reset();
    }
    _isCheckEveryFrame = check;
}

engine::Task<void> HeightSortStep::EveryFrame(engine::CancellationToken token) {
    while (true) {
        co_await engine::NextFrame(token);
        if (GetTransform().HasChanged()) Refresh();
    }
}

void HeightSortStep::OnDestroy() {
    if (_autoUpdateStep) _autoUpdateStep->Cancel();
}

void AutoSortOrder::Awake() {
    _renderer = GetGameObject().GetComponent<engine::Renderer>();
    _transform = &GetTransform();
    SetIsCheckEveryFrame(_isCheckEveryFrame);
}

void AutoSortOrder::Start() {
    UpdateSortOrder();
}

void AutoSortOrder::SetSortOffset(int32_t offset) {
    _sortOffset = offset;
    // Looked up again, so that this also works before Awake.
    _renderer = GetGameObject().GetComponent<engine::Renderer>();
    _transform = &GetTransform();
    UpdateSortOrder();
}

void AutoSortOrder::UpdateSortOrder() {
    if (!_renderer || !_transform) return;
    _renderer->SetSortingOrder(CalcSortOrder(_sortOffset, _transform->Position().y));
}

int32_t AutoSortOrder::CalcSortOrder(int32_t sortOffset, float y) {
    return sortOffset - static_cast<int32_t>(y * SortOrderScale);
}

}  // namespace Nimbel
