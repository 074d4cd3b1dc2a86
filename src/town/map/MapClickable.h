#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

class MapLocation;
class MapProduction;

// A tap target of the town: the map's touch test finds it on the layer "MapClickable" by its collider and
// dispatches by its kind.
class MapClickable : public engine::Component {
public:
    enum class ClickType : std::int32_t { None = 0, Location = 1, Trunk = 2, Production = 3 };

    explicit MapClickable(ClickType type) : _type(type) {}

    ClickType Type() const { return _type; }
    // The object's own location or production, when it is of that kind.
    MapLocation* GetLocation() const;
    MapProduction* GetProduction() const;
    // The local scale when the object woke: the tap squash returns to it.
    engine::Vector3 DefaultScale;

protected:
    void Awake() override;

private:
    ClickType _type;
    engine::Ref<engine::Component> _object;
};
