#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/world/RenderTexture.h"

namespace engine {

// A read of a render texture's pixels that completes in a later frame instead of stalling this one, the
// way a device's graphics queue answers. It holds the pixels as they were when it was made, 4 bytes each in
// the texture's format, rows from the bottom.
class AsyncGPUReadbackRequest {
public:
    AsyncGPUReadbackRequest() = default;

    // True from the frame the answer arrives in; an empty request is never done.
    bool Done() const;
    bool HasError() const;
    const std::vector<uint8_t>& GetData() const;

private:
    friend class AsyncGPUReadback;
    struct State {
        int64_t readyFrame = 0;
        bool error = false;
        std::vector<uint8_t> data;
    };
    std::shared_ptr<const State> _state;
};

// Whether the device offers asynchronous readback, and the requests themselves. Tests may slow the answers
// down or make them fail; an engine reset restores the defaults (offered, one frame, no failures).
class AsyncGPUReadback {
public:
    static bool IsSupported();
    static void SetSupported(bool supported);
    static void SetFramesToComplete(int32_t frames);
    static void SetFailRequests(bool fail);

    static AsyncGPUReadbackRequest Request(const RenderTexture& source);
};

}  // namespace engine
