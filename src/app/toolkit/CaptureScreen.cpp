/*
 * Copies the screen into a temporary render target and from there into a texture that is created
 * on the first capture and reused. With asynchronous readback a coroutine waits for the pixels;
 * otherwise they are read before the call returns. The cancellation source doubles as the busy
 * flag, so it must be cleared however the coroutine ends.
 */
#include "app/toolkit/CaptureScreen.h"

#include <algorithm>
#include <exception>

#include "app/device/PerformanceSettings.h"
#include "engine/task/Awaitables.h"
#include "engine/world/AsyncGPUReadback.h"
#include "engine/world/ScreenCapture.h"

namespace Nimbel::Common {

void CaptureScreen::Awake() {
    _camera = engine::Camera::Main();
}

void CaptureScreen::OnDestroy() {
    _texture2D.reset();
    if (_cancellation) _cancellation->Cancel();
}

std::shared_ptr<engine::RenderTexture> CaptureScreen::TemporaryWithScreen() const {
    // Same size and format as the texture, because the asynchronous path loads the target's raw
    // bytes into it unconverted.
    auto target = engine::RenderTexture::GetTemporary(_texture2D->Width(), _texture2D->Height(), 24,
                                                      engine::TextureFormat::BGRA32);
    engine::ScreenCapture::CaptureScreenshotIntoRenderTexture(*target);
    return target;
}

void CaptureScreen::CaptureScreenShot(std::function<void()> onFinishCapture) {
    if (!_texture2D) {
        // The size the game renders at: start-up may have capped the screen below the device's.
        _texture2D = std::make_shared<engine::Texture2D>(std::max(1, PerformanceSettings::Width()),
                                                         std::max(1, PerformanceSettings::Height()),
                                                         engine::TextureFormat::BGRA32, false);
    }
    if (engine::AsyncGPUReadback::IsSupported()) {
        if (_cancellation) return;
        _cancellation = std::make_unique<engine::CancellationSource>();
        CaptureAsync(std::move(onFinishCapture), _cancellation->Token()).Forget();
        return;
    }
    std::shared_ptr<engine::RenderTexture> target = TemporaryWithScreen();
    // ReadPixels reads from the active render target, so the target is made active first and
    // deactivated before it goes back to the pool.
    engine::RenderTexture::SetActive(target);
    _texture2D->ReadPixels(
        engine::Rect(0, 0, static_cast<float>(target->Width()), static_cast<float>(target->Height())), 0, 0);
    _texture2D->Apply();
    engine::RenderTexture::SetActive(nullptr);
    engine::RenderTexture::ReleaseTemporary(target);
    if (onFinishCapture) onFinishCapture();
}

engine::Task<void> CaptureScreen::CaptureAsync(std::function<void()> onFinishCapture,
                                               engine::CancellationToken token) {
    // The component may be gone when a wait ends; every later step checks it first.
    engine::Ref<CaptureScreen> self(this);
    std::shared_ptr<engine::RenderTexture> target;
    std::exception_ptr failure;
    bool finished = false;
    try {
        co_await engine::EndOfFrame(token);
        target = self->TemporaryWithScreen();
        engine::AsyncGPUReadbackRequest request = engine::AsyncGPUReadback::Request(*target);
        while (!request.Done()) co_await engine::NextFrame(token);
        // A failed readback leaves the texture as it was and skips the callback.
        if (!request.HasError() && self && self->_texture2D) {
            self->_texture2D->LoadRawTextureData(request.GetData());
            self->_texture2D->Apply();
            finished = true;
        }
    } catch (const engine::OperationCanceledException&) {
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached after success, failure and cancellation alike, so the temporary target is returned
    // in each case.
    if (target) engine::RenderTexture::ReleaseTemporary(target);
    // Cleared before the callback runs, so that the callback can ask for the next capture without
    // being dropped.
    if (self) self->_cancellation.reset();
    if (failure) std::rethrow_exception(failure);
    if (finished && onFinishCapture) onFinishCapture();
}

}  // namespace Nimbel::Common
