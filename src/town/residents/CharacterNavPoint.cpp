#include "town/residents/CharacterNavPoint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"

engine::Vector3 CharacterNavPoint::GetRandomWalkingPoint() const {
    engine::Vector3 position = GetGameObject().GetTransform().Position();
    const float radius = _settings.walkingAreaRadius;
    if (radius <= 0) return position;
    // The square root spreads the points evenly over the circle's area.
    const float distance = std::sqrt(engine::Random::Value()) * radius;
    const float angle = engine::Random::Value() * 2.0f * std::numbers::pi_v<float>;
    position.x += std::cos(angle) * distance;
    position.y += std::sin(angle) * distance;
    return position;
}

CharacterNavPoint* CharacterNavPoint::GetLinkedNavigator(CharacterNavPoint* past) {
    std::vector<CharacterNavPoint*> candidates;
    candidates.reserve(_linkedPoints.size());
    for (const auto& link : _linkedPoints) {
        if (!link) continue;
        if (_settings.isOneWay && link.Get() == past) continue;
        candidates.push_back(link.Get());
    }
    if (candidates.empty()) {
        const bool onlyBack = _settings.isOneWay && past != nullptr &&
                              std::ranges::any_of(_linkedPoints, [past](const auto& link) { return link.Get() == past; });
        return onlyBack ? past : this;
    }
    return candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int32_t>(candidates.size())))];
}

void CharacterNavPoint::AddNavigator(CharacterNavPoint& point) {
    if (&point == this) return;
    if (std::ranges::any_of(_linkedPoints, [&point](const auto& link) { return link.Get() == &point; })) return;
    _linkedPoints.emplace_back(point);
}

void CharacterNavPoint::RemoveNavigator(CharacterNavPoint& point) {
    if (&point == this) {
        for (const auto& link : _linkedPoints) {
            if (link) std::erase_if(link->_linkedPoints, [this](const auto& back) { return back.Get() == this; });
        }
        return;
    }
    std::erase_if(_linkedPoints, [&point](const auto& link) { return link.Get() == &point; });
}

CharacterNavPoint* CharacterNavPoint::GetLinkedNavigatorAtIndex(std::size_t index) const {
    return index < _linkedPoints.size() ? _linkedPoints[index].Get() : nullptr;
}
