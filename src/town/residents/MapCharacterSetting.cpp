/*
 * Teaches the bundle template loader to build two component types by name, so a resident's model
 * gets them when its template is instantiated. Each registered callback adds one component to the
 * object being built, and the tuning values come from the template's fields. Registration and
 * removal use the same two names and must stay in step.
 */
#include "town/residents/MapCharacterSetting.h"

#include "engine/bundle/TemplateComponents.h"
#include "engine/core/GameObject.h"
#include "engine/world/Animator.h"

using engine::bundle::TemplateComponents;

void MapCharacterSetting::RegisterTemplateComponents() {
    TemplateComponents::Register("MapCharacterSetting", [](engine::GameObject& object,
                                                           const engine::bundle::TemplateFields& fields,
                                                           const engine::bundle::TemplateContext&) {
        // These fallbacks repeat the defaults of Values, so a change to one needs the other.
        object.AddComponent<MapCharacterSetting>(Values{.AnimationSpeed = fields.GetFloat("animation_speed", 1),
                                                        .MoveSpeed = fields.GetFloat("move_speed", 0.5f),
                                                        .ShadowSize = fields.GetFloat("shadow_size", 1)});
    });
    TemplateComponents::Register("Animator", [](engine::GameObject& object, const engine::bundle::TemplateFields&,
                                                const engine::bundle::TemplateContext&) {
        object.AddComponent<engine::Animator>();
    });
}

void MapCharacterSetting::UnregisterTemplateComponents() {
    TemplateComponents::Unregister("MapCharacterSetting");
    TemplateComponents::Unregister("Animator");
}
