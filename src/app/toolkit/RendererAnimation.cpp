/*
 * Works out where a dropped item should land and throws it there, stepping speed and position by
 * its own arithmetic once a frame. The random offset sets the sideways speed, while its height
 * only gives the line to bounce on. The item is held through a Ref that is tested after each frame
 * wait, since it may be destroyed meanwhile.
 */
#include "app/toolkit/RendererAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/platform/Random.h"
#include "engine/task/Awaitables.h"

namespace {

constexpr float kDegToRad = 0.017453292f;

}  // namespace

engine::Vector2 RendererAnimation::GetRandomPointInCircle(int32_t index, float minRadius, float maxRadius,
                                                          float randomAngle) {
    auto seconds = static_cast<int32_t>(engine::Engine::Instance().GetTime().ScaledTime());
    // Index 4 after 3 seconds gives 7 % 6 = 1, so -157.5 degrees. The index must not be negative,
    // as a negative remainder would turn into a huge array position.
    size_t k = static_cast<size_t>((index + seconds) % 6);
    float angle = DropDirections[k] + engine::Random::Range(-0.5f, 0.5f) * randomAngle;
    float r = (maxRadius - minRadius) * (static_cast<float>(index) / 6.0f) + minRadius;
    return {std::cos(angle * kDegToRad) * r, std::sin(angle * kDegToRad) * r};
}

engine::Task<void> RendererAnimation::CreateSpawnAnimation(engine::Transform& target,
                                                           engine::Vector2 startPos, int32_t randomIndex,
                                                           float scale) {
    engine::Ref<engine::Transform> item(target);
    engine::Vector2 off = GetRandomPointInCircle(randomIndex, 1, 2, 15);
    engine::Vector2 landing = startPos + off;

    constexpr float duration = 0.2857143f;  // 2 x 10 / 70: the time of the first rise and fall
    constexpr float initialEnergy = 50;
    const float restitution = std::clamp(0.8f, 0.0f, 0.98f);
    constexpr float gravity = -70;
    float x = startPos.x;
    float y = startPos.y;
    float vx = off.x / duration;
    float vy = 10;
    float time = 0;
    float fullScale = target.LocalScale().x * scale;
    float startScale = fullScale * 0.5f;

    // No frame has passed yet, so the first step, taken during the call itself, uses a token
    // millisecond.
    float dt = 0.001f;
    while (true) {
        vy += gravity * dt;
        x += vx * dt;
        y += vy * dt;
        // Only a falling item can bounce, so one that starts below its landing line may rise
        // through it first.
        if (vy < 0 && y < landing.y) {
            float leaving = vy * restitution;
            vx *= restitution;
            vy = -leaving;
            // The limit is 5, a leaving speed of about 3.16. At 80 per cent, a fall slower than
            // about 3.95 is the last.
            if (0.5f * leaving * leaving < initialEnergy * 0.1f) {
                if (!item) co_return;
                item->SetPosition({x, y, 0});
                co_await engine::Delay(0.3);
                co_return;
            }
        }
        if (!item) co_return;
        float s = startScale + (fullScale - startScale) * std::clamp(time / duration, 0.0f, 1.0f);
        item->SetLocalScale({s, s, s});
        item->SetPosition({x, y, 0});
        co_await engine::NextFrame();
        dt = engine::Engine::Instance().GetTime().DeltaTime();
        time += dt;
    }
}
