/*
 * Imitates a delayed readback by counting frames: a request copies the pixels at once, and its
 * ready frame decides when Done reports it. The shared settings are read when a request is made,
 * so later changes leave earlier requests as they were.
 */
#include "engine/world/AsyncGPUReadback.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {

struct Settings {
    bool supported = true;
    int32_t frames = 1;
    bool fail = false;
};

Settings& Current() {
    static Settings settings;
    static bool hooked = false;
    // Registers the reset hook once, on first use; a hook per call would pile up.
    if (!hooked) {
        hooked = true;
        Engine::Instance().AddResetHook([] { settings = Settings(); });
    }
    return settings;
}

int64_t Frame() {
    return Engine::Instance().GetTime().FrameCount();
}

}  // namespace

bool AsyncGPUReadbackRequest::Done() const {
    return _state && Frame() >= _state->readyFrame;
}

bool AsyncGPUReadbackRequest::HasError() const {
    // Neither this nor GetData looks at the ready frame, so a caller that wants the delay must ask
    // Done first.
    return _state && _state->error;
}

const std::vector<uint8_t>& AsyncGPUReadbackRequest::GetData() const {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<uint8_t> none;
    return _state && !_state->error ? _state->data : none;
}

bool AsyncGPUReadback::IsSupported() {
    return Current().supported;
}

void AsyncGPUReadback::SetSupported(bool supported) {
    Current().supported = supported;
}

void AsyncGPUReadback::SetFramesToComplete(int32_t frames) {
    Current().frames = frames < 0 ? 0 : frames;
}

void AsyncGPUReadback::SetFailRequests(bool fail) {
    Current().fail = fail;
}

AsyncGPUReadbackRequest AsyncGPUReadback::Request(const RenderTexture& source) {
    auto state = std::make_shared<AsyncGPUReadbackRequest::State>();
    // A request made in frame 10 with a delay of 1 is done from frame 11 on; with 0 it is done at
    // once.
    state->readyFrame = Frame() + Current().frames;
    state->error = Current().fail;
    if (!state->error) state->data = source.Pixels();
    AsyncGPUReadbackRequest request;
    request._state = std::move(state);
    return request;
}

}  // namespace engine
