#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/world/Sprite.h"

namespace engine {
class GameObject;
}

namespace engine::bundle {

class SpriteTable;

// The field values of one component in a template, read by type. Each getter throws BundleFormatError
// when the field is there with another type; a missing field gives the fallback.
class TemplateFields {
public:
    TemplateFields(const nlohmann::ordered_json& fields, std::string_view type)
        : _fields(fields), _type(type) {}

    bool Has(std::string_view key) const;
    bool GetBool(std::string_view key, bool fallback) const;
    int32_t GetInt(std::string_view key, int32_t fallback) const;
    float GetFloat(std::string_view key, float fallback) const;
    std::string GetString(std::string_view key, std::string fallback = {}) const;
    Vector2 GetVector2(std::string_view key, Vector2 fallback) const;
    Vector3 GetVector3(std::string_view key, Vector3 fallback) const;
    Color GetColor(std::string_view key, Color fallback) const;
    // The raw value (null when missing), for fields of a shape of the component's own.
    const nlohmann::ordered_json& Get(std::string_view key) const;

private:
    const nlohmann::ordered_json* Find(std::string_view key) const;
    [[noreturn]] void Fail(std::string_view key, std::string_view expected) const;

    const nlohmann::ordered_json& _fields;
    std::string_view _type;
};

// What a component builder may reach while a template is built: the pictures of the template's bundle,
// then those of the bundles it depends on, in the order given.
class TemplateContext {
public:
    explicit TemplateContext(std::vector<const SpriteTable*> sprites) : _sprites(std::move(sprites)) {}
    // The first picture of that name; BundleFormatError when none of the bundles has one.
    std::shared_ptr<const engine::Sprite> FindSprite(std::string_view name) const;

private:
    std::vector<const SpriteTable*> _sprites;
};

// The compiled-in component types that bundle templates may name: each type is a builder that adds the
// component to an object and sets it from the template's fields. The engine registers its own types
// ("SpriteRenderer", "BoxCollider2D", "CircleCollider2D"); the game adds its types at start-up. A
// template naming a type that is not registered does not build.
class TemplateComponents {
public:
    using Builder = std::function<void(GameObject&, const TemplateFields&, const TemplateContext&)>;

    // Replaces a builder of the same type name.
    static void Register(std::string type, Builder builder);
    static void Unregister(std::string_view type);
    // Null for a type that is not registered.
    static const Builder* Find(std::string_view type);
};

}  // namespace engine::bundle
