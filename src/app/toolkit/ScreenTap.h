#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/world/Camera.h"
#include "engine/world/ParticleSystem.h"

// The tap effect over every scene: while it is on, a finger that lands alone on the screen plays a
// particle burst where it touched. One instance on a kept object, registered when it wakes; each scene's
// presenter stacks its overlay camera on the scene camera and switches it on or off for that scene.
class ScreenTap final : public engine::Component {
public:
    struct Parts {
        engine::Ref<engine::Transform> tapEffect;
        // The tap layer's overlay camera.
        engine::Ref<engine::Camera> camera;
        engine::Ref<engine::ParticleSystem> tapParticle;
        // Plays with the first and follows it (a child of it).
        engine::Ref<engine::ParticleSystem> tapParticle2;
    };

    static constexpr const char* Template = "ScreenTap";

    ScreenTap() = default;
    explicit ScreenTap(Parts parts) : _parts(std::move(parts)) {}

    // The registered instance; null before one has woken.
    static ScreenTap* Instance();

    // Switches the effect for the scene and makes the tap camera the only overlay camera stacked on the
    // scene camera. Nothing without an instance; the stack is left alone without a scene camera.
    static void SetupSceneCamera(engine::Camera* sceneCamera, bool enableTap);

    bool EnableTapEffect() const { return _enableTapEffect; }
    const Parts& GetParts() const { return _parts; }

protected:
    void Awake() override;
    void Update() override;

private:
    Parts _parts;
    bool _enableTapEffect = false;
};
