/*
 * Picks where a resident stands near one way point and which linked point it walks to next, and
 * edits the links between points. A link is an entry in the list of the point it leads from, so an
 * edit changes one direction only, except when a point removes itself. Entries that refer to
 * nothing are passed over both by the draw and by that self-removal.
 */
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
    // Counted, then the drawn one found by a second pass: residents arrive somewhere every few frames, and
    // a list of candidates would take from the heap at each arrival.
    const auto isCandidate = [this, past](const engine::Ref<CharacterNavPoint>& link) {
        return link && !(_settings.isOneWay && link.Get() == past);
    };
    const auto count = static_cast<int32_t>(std::ranges::count_if(_linkedPoints, isCandidate));
    if (count == 0) {
        const bool onlyBack =
            _settings.isOneWay && past != nullptr &&
            std::ranges::any_of(_linkedPoints, [past](const auto& link) { return link.Get() == past; });
        return onlyBack ? past : this;
    }
    // Only candidates use up the draw. From a one-way point with links A, B, C and past A the
    // count is 2: a draw of 1 skips A, falls to 0 at B and returns C.
    int32_t drawn = engine::Random::Range(0, count);
    for (const auto& link : _linkedPoints) {
        if (isCandidate(link) && drawn-- == 0) return link.Get();
    }
    return this;
}

void CharacterNavPoint::AddNavigator(CharacterNavPoint& point) {
    if (&point == this) return;
    if (std::ranges::any_of(_linkedPoints, [&point](const auto& link) { return link.Get() == &point; }))
        return;
    _linkedPoints.emplace_back(point);
}

void CharacterNavPoint::RemoveNavigator(CharacterNavPoint& point) {
    // The point's own list stays as it is, and a point that links here without being linked from
    // here keeps its link.
    if (&point == this) {
        for (const auto& link : _linkedPoints) {
            if (link)
                std::erase_if(link->_linkedPoints, [this](const auto& back) { return back.Get() == this; });
        }
        return;
    }
    std::erase_if(_linkedPoints, [&point](const auto& link) { return link.Get() == &point; });
}

CharacterNavPoint* CharacterNavPoint::GetLinkedNavigatorAtIndex(std::size_t index) const {
    return index < _linkedPoints.size() ? _linkedPoints[index].Get() : nullptr;
}
