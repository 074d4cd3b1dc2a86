#pragma once

#include "engine/core/Component.h"

// The tuning that ships with a resident's model in its bundle.
class MapCharacterSetting : public engine::Component {
public:
    struct Values {
        float AnimationSpeed = 1;
        float MoveSpeed = 0.5f;
        float ShadowSize = 1;
    };
    MapCharacterSetting() = default;
    explicit MapCharacterSetting(Values values) : _values(values) {}
    const Values& Get() const { return _values; }

    // The bundle templates' component types the residents' models use.
    static void RegisterTemplateComponents();
    static void UnregisterTemplateComponents();

private:
    Values _values;
};
