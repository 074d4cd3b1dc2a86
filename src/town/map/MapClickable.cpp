/*
 * Puts the object on the tap layer as it wakes and keeps a reference to the component its kind
 * stands for, which the two getters hand out.
 */
#include "town/map/MapClickable.h"

#include "app/Constant.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "town/map/MapLocation.h"
#include "town/production/MapProduction.h"

void MapClickable::Awake() {
    engine::GameObject& object = GetGameObject();
    object.SetLayer(Constant::Layer::MapClickable);
    // The kinds None and Trunk match neither line, so their reference stays empty.
    if (_type == ClickType::Location) _object = object.GetComponent<MapLocation>();
    if (_type == ClickType::Production) _object = object.GetComponent<MapProduction>();
    DefaultScale = object.GetTransform().LocalScale();
}

MapLocation* MapClickable::GetLocation() const {
    return _type == ClickType::Location ? dynamic_cast<MapLocation*>(_object.Get()) : nullptr;
}

MapProduction* MapClickable::GetProduction() const {
    return _type == ClickType::Production ? dynamic_cast<MapProduction*>(_object.Get()) : nullptr;
}
