#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "town/map/MapTrunk.h"

// Where the trunk may stand on the town map, and the trunk itself: hidden until it is set, then at one of
// its points picked at random.
class MapBonusObject : public engine::Component {
public:
    struct Parts {
        std::vector<engine::Ref<engine::Transform>> trunkPositions;
        engine::Ref<MapTrunk> trunk;
    };

    explicit MapBonusObject(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // Shows the trunk under a random point, at the same offset from it as it had before.
    void SetTrunk();
    engine::Vector3 GetTrunkPosition() const;
    MapTrunk* Trunk() const { return _parts.trunk.Get(); }

protected:
    void Awake() override;

private:
    Parts _parts;
};
