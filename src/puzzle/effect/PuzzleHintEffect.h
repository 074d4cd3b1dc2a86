#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"

// The hint on its way from the hint button to its item: a pulsing sprite with a trail, which bursts when
// it arrives.
class PuzzleHintEffect final : public engine::Component {
public:
    // How long the burst is left to play before the effect goes.
    static constexpr double DestroyDelay = 2.0;

    struct Parts {
        // Particle templates copied under the effect on its first frame.
        std::string trailPrefab;
        std::string explosionPrefab;
    };

    PuzzleHintEffect() = default;
    explicit PuzzleHintEffect(Parts parts) : _parts(std::move(parts)) {}

    // Ends the trail, bursts, hides the sprite and removes the effect 2 s (real time) later.
    void Hide();
    void SetVisible(bool visible);

    engine::ParticleSystem* Trail() const { return _trail.Get(); }
    engine::ParticleSystem* Explosion() const { return _explosion.Get(); }
    engine::SpriteRenderer* Sprite() const { return _sprite.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Parts _parts;
    engine::Ref<engine::ParticleSystem> _trail;
    engine::Ref<engine::ParticleSystem> _explosion;
    engine::Ref<engine::SpriteRenderer> _sprite;
    engine::Tween _pulse;
    bool _hidden = false;
};
