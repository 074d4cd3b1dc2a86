#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

// One way point of the residents' walk. Links are one-directional: a path both ways is two links.
class CharacterNavPoint : public engine::Component {
public:
    struct Settings {
        float walkingAreaRadius = 0;
        // A resident leaving here never turns straight back to the point it came from.
        bool isOneWay = false;
        // Not drawn as a random starting point.
        bool excludeFromInitial = false;
    };

    CharacterNavPoint() = default;
    explicit CharacterNavPoint(Settings settings) : _settings(settings) {}

    float WakingAreaRadius() const { return _settings.walkingAreaRadius; }
    bool IsOneWay() const { return _settings.isOneWay; }
    bool ExcludeFromInitial() const { return _settings.excludeFromInitial; }
    std::size_t LinkedLength() const { return _linkedPoints.size(); }

    // The point's own position with radius 0, else a uniform point of the circle of the radius about it
    // (x and y; z kept).
    engine::Vector3 GetRandomWalkingPoint() const;
    // Where a resident that came from `past` walks next: itself without links; from a one-way point never
    // `past`, unless `past` is its only way out, which is taken back rather than drawing from nothing.
    CharacterNavPoint* GetLinkedNavigator(CharacterNavPoint* past);

    // Authoring of the graph.
    void AddNavigator(CharacterNavPoint& point);
    // Removing the point itself takes it out of the links of every point it links to.
    void RemoveNavigator(CharacterNavPoint& point);
    CharacterNavPoint* GetLinkedNavigatorAtIndex(std::size_t index) const;

private:
    Settings _settings;
    std::vector<engine::Ref<CharacterNavPoint>> _linkedPoints;
};
