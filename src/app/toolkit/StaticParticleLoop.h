#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Keeps a one-shot particle effect playing as a loop: a fresh copy starts 0.1 s before the last one ends,
// and at most two copies exist.
class StaticParticleLoop final : public engine::Component {
public:
    StaticParticleLoop() = default;
    // The template's root carries the effect's ParticleSystem.
    explicit StaticParticleLoop(std::string particleTemplate)
        : _particleTemplate(std::move(particleTemplate)) {}

    void AddParticle();
    void Restart();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    std::string _particleTemplate;
    std::array<engine::Ref<engine::GameObject>, 2> _particles;
    float _lifeTime = 0;
    float _timer = 0;
    int32_t _index = 0;
};
