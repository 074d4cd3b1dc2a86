#include "engine/world/RenderTexture.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

namespace {

struct TargetState {
    std::vector<std::shared_ptr<RenderTexture>> temporaries;
    std::shared_ptr<RenderTexture> active;
};

TargetState& State() {
    static TargetState state = [] {
        Engine::Instance().AddResetHook([] {
            State().temporaries.clear();
            State().active.reset();
        });
        return TargetState{};
    }();
    return state;
}

int32_t CheckedSize(int32_t size) {
    if (size < 1)
        throw std::invalid_argument("a render texture needs a positive size, not " + std::to_string(size));
    return size;
}

}  // namespace

RenderTexture::RenderTexture(int32_t width, int32_t height, int32_t depthBits, TextureFormat format)
    : Texture("RenderTexture", CheckedSize(width), CheckedSize(height)),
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
