#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/CancellationToken.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "engine/world/Renderer.h"

namespace Nimbel {

// The shared half of the map's height sorting: an optional step that, every frame once the object has
// moved, brings its draw order up to date. The step never clears the transform's changed flag, so an object
// that moved once keeps updating while the step runs.
class HeightSortStep : public engine::Component {
public:
    // True starts the step unless it runs; false stops it.
    void SetIsCheckEveryFrame(bool check);
    bool IsCheckEveryFrame() const { return _isCheckEveryFrame; }
    bool IsStepRunning() const { return _autoUpdateStep != nullptr; }

protected:
    virtual void Refresh() = 0;
    void OnDestroy() override;

    int32_t _sortOffset = 0;
    bool _isCheckEveryFrame = false;

private:
    engine::Task<void> EveryFrame(engine::CancellationToken token);

    std::unique_ptr<engine::CancellationSource> _autoUpdateStep;
};

// Keeps a map object's renderer drawn in front of objects higher up the map: 500 sorting steps a world
// unit of height, a lower object in front.
class AutoSortOrder final : public HeightSortStep {
public:
    static constexpr float SortOrderScale = 500;

    AutoSortOrder() = default;
    AutoSortOrder(int32_t sortOffset, bool checkEveryFrame) {
        _sortOffset = sortOffset;
        _isCheckEveryFrame = checkEveryFrame;
    }

    int32_t SortOffset() const { return _sortOffset; }
    void SetSortOffset(int32_t offset);
    void UpdateSortOrder();
    // sortOffset less the height in sorting steps, truncated toward zero.
    static int32_t CalcSortOrder(int32_t sortOffset, float y);

protected:
    void Awake() override;
    void Start() override;
    void Refresh() override { UpdateSortOrder(); }

private:
    engine::Ref<engine::Renderer> _renderer;
    engine::Ref<engine::Transform> _transform;
};

}  // namespace Nimbel
