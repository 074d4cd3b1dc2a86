#pragma once

#include <functional>
#include <memory>

#include "engine/core/CancellationToken.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "engine/world/Camera.h"
#include "engine/world/RenderTexture.h"
#include "engine/world/Texture2D.h"

namespace Nimbel::Common {

// Copies the current screen into a texture of the size the game renders at (the screen as start-up
// capped it), kept for later captures. Where the device reads pixels back asynchronously the copy is
// taken at the end of the frame and arrives frames later; a capture asked for meanwhile is dropped
// without a callback. Elsewhere it is taken at once.
class CaptureScreen final : public engine::Component {
public:
    void CaptureScreenShot(std::function<void()> onFinishCapture);
    const std::shared_ptr<engine::Texture2D>& Texture() const { return _texture2D; }
    bool IsCapturing() const { return _cancellation != nullptr; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task<void> CaptureAsync(std::function<void()> onFinishCapture, engine::CancellationToken token);
    std::shared_ptr<engine::RenderTexture> TemporaryWithScreen() const;

    std::unique_ptr<engine::CancellationSource> _cancellation;
    std::shared_ptr<engine::Texture2D> _texture2D;
    engine::Ref<engine::Camera> _camera;
};

}  // namespace Nimbel::Common
