#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "assets/AssetBundleCache.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/world/Animator.h"
#include "engine/world/SpriteRenderer.h"

// One resident on the town map: its model, loaded from the resident's bundle, under a tilted container
// that turns it the way it walks, and its shadow. The bundles are held while the resident lives.
class MapCharacter : public engine::Component {
public:
    static constexpr const char* BaseMaterialBundle = "base_material";
    static constexpr float DefaultMoveSpeed = 0.5f;
    static constexpr float Ambient = 0.9f;
    static constexpr float TiltDegrees = -25;

    struct Parts {
        engine::Ref<engine::Transform> container;
        engine::Ref<engine::SpriteRenderer> shadow;
        engine::Vector3 lightDirection{0, 0, 1};
    };

    static int32_t WalkTriger();
    static int32_t IdleTriger();

    explicit MapCharacter(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // False when a bundle does not load, or the model is missing or does not build; what was taken is
    // given back then.
    bool AddCharacter(int32_t characterId);
    void Move();
    void Idle();
    // Tilts the container back and turns it about its own up axis towards the direction (x and y).
    void Rotate(engine::Vector3 direction);

    int32_t CharacterId = 0;
    float MoveSpeed() const { return _moveSpeed; }
    bool EnableNav() const { return GetGameObject().ActiveInHierarchy(); }
    engine::Animator* ModelAnimator() const { return _animator.Get(); }
    bool HoldsBundles() const { return _usingAssetBundle && _usingBaseMaterial; }

protected:
    void OnDestroy() override;

private:
    void Release();

    Parts _parts;
    float _moveSpeed = DefaultMoveSpeed;
    engine::Ref<engine::Animator> _animator;
    std::unique_ptr<Nimbel::AssetBundleReference> _usingAssetBundle;
    std::unique_ptr<Nimbel::AssetBundleReference> _usingBaseMaterial;
};
