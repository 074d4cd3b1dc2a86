/*
 * Plays a particle burst where a lone finger first lands, and puts the tap camera on the scene
 * camera it is handed. Awake registers the component in s_instance, which the static
 * SetupSceneCamera reads, so a setup call made earlier changes nothing. That call also sets the
 * flag Update checks each frame.
 */
#include "app/toolkit/ScreenTap.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace {

engine::Ref<ScreenTap> s_instance;

}  // namespace

ScreenTap* ScreenTap::Instance() {
    return s_instance.Get();
}

void ScreenTap::Awake() {
    s_instance = this;
    if (auto* effect = _parts.tapEffect.Get()) effect->GetGameObject().SetActive(false);
    if (auto* particle = _parts.tapParticle.Get()) particle->GetGameObject().SetActive(false);
}

void ScreenTap::SetupSceneCamera(engine::Camera* sceneCamera, bool enableTap) {
    ScreenTap* self = Instance();
    if (!self) return;
    self->_enableTapEffect = enableTap;
    if (!sceneCamera) return;
    // Clearing first keeps repeated setups of one camera from adding the tap camera twice.
    sceneCamera->ClearStack();
    if (auto* camera = self->_parts.camera.Get()) sceneCamera->AddToStack(*camera);
}

void ScreenTap::Update() {
    // Only a single finger's first frame plays; a second finger, or one that stays down, plays nothing.
    if (!_enableTapEffect || engine::Input::TouchCount() != 1) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    if (touch.phase != engine::TouchPhase::Began) return;
    engine::ParticleSystem* particle = _parts.tapParticle.Get();
    engine::Camera* camera = _parts.camera.Get();
    if (!particle || !camera) return;
    // Awake left this object inactive, so it has to be switched on before Play.
    particle->GetGameObject().SetActive(true);
    engine::Vector3 world = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
    // Only x and y come from the conversion; z is pinned to 0 whatever depth it returns.
    particle->GetTransform().SetPosition({world.x, world.y, 0});
    particle->Play();
    if (auto* second = _parts.tapParticle2.Get()) second->Play();
}
