/*
 * Keeps a bonus trunk hidden until SetTrunk closes it, shows it and hangs it under a randomly
 * picked point. A missing trunk makes each method do nothing or return a default.
 */
#include "town/map/MapBonusObject.h"

#include "app/toolkit/ExtensionMethod.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void MapBonusObject::Awake() {
    if (_parts.trunk) _parts.trunk->GetGameObject().SetActive(false);
}

void MapBonusObject::SetTrunk() {
    MapTrunk* trunk = _parts.trunk.Get();
    if (!trunk) return;
    trunk->ResetClosed();
    trunk->GetGameObject().SetActive(true);
    std::vector<engine::Transform*> points;
    for (const auto& point : _parts.trunkPositions) {
        if (point) points.push_back(point.Get());
    }
    // With no usable point the trunk is still shown, under the parent it already has.
    if (points.empty()) return;
    trunk->GetGameObject().GetTransform().SetParent(Nimbel::ExtensionMethod::Random(points), false);
}

engine::Vector3 MapBonusObject::GetTrunkPosition() const {
    // The zero vector stands for having no trunk.
    return _parts.trunk ? _parts.trunk->GetGameObject().GetTransform().Position() : engine::Vector3{};
}
