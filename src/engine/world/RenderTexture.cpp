/*
 * Keeps render textures in memory, along with the list of temporaries and the active target, which
 * an engine reset clears. Temporaries are made afresh rather than recycled; the list holds a
 * reference to each until it is released.
 */
#include "engine/world/RenderTexture.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

namespace {

struct TargetState {
    std::vector<std::shared_ptr<RenderTexture>> temporaries;
    std::shared_ptr<RenderTexture> active;
};

TargetState& State() {
    static TargetState state = [] {
        // Registered once, on first use of the state, so nothing needs to be set up beforehand.
        Engine::Instance().AddResetHook([] {
            State().temporaries.clear();
            State().active.reset();
        });
        return TargetState{};
    }();
    return state;
}

}  // namespace

RenderTexture::RenderTexture(int32_t width, int32_t height, int32_t depthBits, TextureFormat format)
    : Texture("RenderTexture", width, height),
      _depth(depthBits),
      _format(format),
      _pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0) {}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int32_t width, int32_t height, int32_t depthBits,
                                                           TextureFormat format) {
    auto texture = std::make_shared<RenderTexture>(width, height, depthBits, format);
    State().temporaries.push_back(texture);
    return texture;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    // Drops only the list's reference: the pixels live on while a caller or the active target
    // holds the texture. An unlisted texture changes nothing.
    std::erase(State().temporaries, texture);
}

size_t RenderTexture::TemporaryCount() {
    return State().temporaries.size();
}

const std::shared_ptr<RenderTexture>& RenderTexture::Active() {
    return State().active;
}

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture) {
    State().active = std::move(texture);
}

}  // namespace engine
