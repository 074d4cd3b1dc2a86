/*
 * Loads a resident's model, lights it, and turns and animates it for the walk. AddCharacter takes
 * a hold on the shared material bundle and on the resident's own, builds the model under the
 * container and applies its settings. Release gives both holds back, on a failed build or when the
 * component is destroyed. Move, Idle and Rotate do nothing while the part they need is absent.
 */
#include "town/residents/MapCharacter.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/platform/Log.h"
#include "engine/world/Renderer.h"
#include "playerdata/assets/AssetBundleName.h"
#include "town/residents/MapCharacterSetting.h"

int32_t MapCharacter::WalkTriger() {
    // The name is hashed on the first call only, and later calls return the stored id.
    static const int32_t id = engine::Animator::StringToHash("Walk");
    return id;
}

int32_t MapCharacter::IdleTriger() {
    static const int32_t id = engine::Animator::StringToHash("Idle");
    return id;
}

bool MapCharacter::AddCharacter(int32_t characterId) {
    Nimbel::AssetBundleCache& cache = Nimbel::AssetBundleCache::Instance();
    const std::string bundleName = Nimbel::AssetBundleName::MapCharacter(characterId);
    if (!cache.LoadAssetBundleSync(BaseMaterialBundle) || !cache.LoadAssetBundleSync(bundleName)) {
        engine::Log::Warning("MapCharacter: the bundles of resident " + std::to_string(characterId) + " do not load");
        return false;
    }
    // The holds are taken before the build, as the model may use assets of both bundles for as
    // long as it lives.
    _usingBaseMaterial = cache.GetSharedReference(BaseMaterialBundle);
    _usingAssetBundle = cache.GetSharedReference(bundleName);
    const Nimbel::AssetBundle bundle = _usingAssetBundle ? _usingAssetBundle->Value() : nullptr;
    const auto model = bundle ? bundle->LoadTemplate(std::to_string(characterId)) : nullptr;
    std::unique_ptr<engine::GameObject> tree;
    if (model) {
        std::vector<std::shared_ptr<engine::bundle::AssetBundle>> dependencies;
        if (_usingBaseMaterial && _usingBaseMaterial->Value()) dependencies.push_back(_usingBaseMaterial->Value());
        tree = model->Build(dependencies);
    }
    // A missing bundle value, a missing template and a failed build all end here with an empty
    // tree, so one exit gives the holds back.
    if (!tree || !_parts.container) {
        engine::Log::Warning("MapCharacter: the model of resident " + std::to_string(characterId) + " does not build");
        Release();
        return false;
    }
    engine::GameObject& object = engine::Engine::Instance().Instantiate(std::move(tree), _parts.container.Get());
    object.GetTransform().SetLocalPosition({0, 0, 0});
    _animator = object.GetComponentInChildren<engine::Animator>(true);

    std::vector<engine::Renderer*> renderers;
    object.GetComponentsInChildren(renderers, true);
    const engine::Vector3 light = _parts.lightDirection;
    for (engine::Renderer* renderer : renderers) {
        const auto& material = renderer->GetMaterial();
        if (!material) continue;
        // The fourth component is 0, which marks a direction and not a position.
        material->SetVector("_LightDir", {light.x, light.y, light.z, 0});
        material->SetFloat("_Ambient", Ambient);
    }
    CharacterId = characterId;
    if (const auto* setting = object.GetComponentInChildren<MapCharacterSetting>(true)) {
        _moveSpeed = setting->Get().MoveSpeed;
        if (_animator) _animator->SetSpeed(setting->Get().AnimationSpeed);
        if (_parts.shadow) {
            engine::Transform& shadow = _parts.shadow->GetGameObject().GetTransform();
            // The size is a factor on the scale the shadow already has: a scale of 1 with a size
            // of 0.5 becomes 0.5.
            shadow.SetLocalScale(shadow.LocalScale() * setting->Get().ShadowSize);
        }
    }
    return true;
}

void MapCharacter::Move() {
    if (_animator) _animator->SetTrigger(WalkTriger());
}

void MapCharacter::Idle() {
    if (_animator) _animator->SetTrigger(IdleTriger());
}

void MapCharacter::Rotate(engine::Vector3 direction) {
    if (!_parts.container) return;
    // atan2 measures from the x axis, while heading 0 faces along y. Walking along x gives 90 - 0
    // = 90, along y 90 - 90 = 0.
    const float heading = 90.0f - std::atan2(direction.y, direction.x) * 180.0f / std::numbers::pi_v<float>;
    // Turning about its own up axis through its own position changes only the rotation.
    _parts.container->SetLocalRotation(engine::Quaternion::Euler(TiltDegrees, 0, 0) *
                                       engine::Quaternion::AngleAxis(heading, {0, 1, 0}));
}

// Resetting an empty pointer does nothing, so a call after a failed AddCharacter and another on
// destruction do no harm.
void MapCharacter::Release() {
    _usingAssetBundle.reset();
    _usingBaseMaterial.reset();
}

void MapCharacter::OnDestroy() { Release(); }
