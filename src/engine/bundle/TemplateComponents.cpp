/*
 * Maps component type names to builder functions and gives those builders checked access to a
 * template's JSON values. A builder receives the object, the fields and a context for finding
 * sprites; it adds its component and sets it from the fields. A value of the wrong form or an
 * unknown sprite ends in BundleFormatError, while an absent field takes the default the builder
 * passes. The registry is one shared map without a lock, so changes to it must not overlap with
 * lookups on other threads.
 */
#include "engine/bundle/TemplateComponents.h"

#include <map>

#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundleFile.h"
#include "engine/core/GameObject.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/CircleCollider2D.h"
#include "engine/world/SpriteRenderer.h"

namespace engine::bundle {

namespace {

using Json = nlohmann::ordered_json;

// Takes integers as well as fractions. Callers check is_number first, so a wrong type is reported
// by Fail with the field's name rather than by the JSON library.
float ReadNumber(const Json& value) {
    return static_cast<float>(value.get<double>());
}

void AddSpriteRenderer(GameObject& object, const TemplateFields& fields, const TemplateContext& context) {
    auto& renderer = object.AddComponent<SpriteRenderer>();
    const std::string sprite = fields.GetString("sprite");
    // A missing name and an empty one both leave the sprite unset. An unknown name throws, with
    // the component already added to the object.
    if (!sprite.empty()) renderer.SetSprite(context.FindSprite(sprite));
    // Set only when present, so the renderer keeps its own default layer; the setters below run
    // either way.
    if (fields.Has("sorting_layer")) renderer.SetSortingLayerName(fields.GetString("sorting_layer"));
    renderer.SetSortingOrder(fields.GetInt("sorting_order", 0));
    renderer.SetFlipX(fields.GetBool("flip_x", false));
    renderer.SetFlipY(fields.GetBool("flip_y", false));
    renderer.SetColor(fields.GetColor("color", Color::White()));
}

void AddBoxCollider(GameObject& object, const TemplateFields& fields, const TemplateContext&) {
    auto& collider = object.AddComponent<BoxCollider2D>();
    collider.SetSize(fields.GetVector2("size", {1, 1}));
    collider.SetOffset(fields.GetVector2("offset", {0, 0}));
}

void AddCircleCollider(GameObject& object, const TemplateFields& fields, const TemplateContext&) {
    auto& collider = object.AddComponent<CircleCollider2D>();
    collider.SetRadius(fields.GetFloat("radius", 0.5f));
    collider.SetOffset(fields.GetVector2("offset", {0, 0}));
}

// Built on the first call, so even a Register made during static initialisation finds the engine's
// types already in place.
std::map<std::string, TemplateComponents::Builder, std::less<>>& Registry() {
    static std::map<std::string, TemplateComponents::Builder, std::less<>> registry = {
        {"SpriteRenderer", AddSpriteRenderer},
        {"BoxCollider2D", AddBoxCollider},
        {"CircleCollider2D", AddCircleCollider},
    };
    return registry;
}

}  // namespace

// Anything but an object counts as having no fields. A key whose value is null counts as present:
// Has is true and the typed getters throw.
const Json* TemplateFields::Find(std::string_view key) const {
    if (!_fields.is_object()) return nullptr;
    auto it = _fields.find(key);
    return it == _fields.end() ? nullptr : &*it;
}

void TemplateFields::Fail(std::string_view key, std::string_view expected) const {
    throw BundleFormatError("field " + std::string(key) + " of " + std::string(_type) + " is not " +
                            std::string(expected));
}

bool TemplateFields::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

const Json& TemplateFields::Get(std::string_view key) const {
    // Static so that the returned reference outlives the call. A missing field and a null one look
    // alike here; Has tells them apart.
    static const Json none;
    const Json* value = Find(key);
    return value ? *value : none;
}

bool TemplateFields::GetBool(std::string_view key, bool fallback) const {
    const Json* value = Find(key);
    if (!value) return fallback;
    if (!value->is_boolean()) Fail(key, "a boolean");
    return value->get<bool>();
}

int32_t TemplateFields::GetInt(std::string_view key, int32_t fallback) const {
    const Json* value = Find(key);
    if (!value) return fallback;
    // The JSON parser stores non-negative integers as unsigned and negative ones as signed, hence
    // two branches: 7 passes here, -7 below, and 3000000000 matches neither and fails.
    if (value->is_number_unsigned() && value->get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)) {
        return static_cast<int32_t>(value->get<uint64_t>());
    }
    // is_number_integer is true for unsigned values too. They are kept out because
    // 18446744073709551615 would read as -1 and pass the range check.
    if (value->is_number_integer() && !value->is_number_unsigned()) {
        const int64_t number = value->get<int64_t>();
        if (number >= INT32_MIN && number <= INT32_MAX) return static_cast<int32_t>(number);
    }
    Fail(key, "a 32-bit integer");
}

float TemplateFields::GetFloat(std::string_view key, float fallback) const {
    const Json* value = Find(key);
    if (!value) return fallback;
    if (!value->is_number()) Fail(key, "a number");
    return ReadNumber(*value);
}

std::string TemplateFields::GetString(std::string_view key, std::string fallback) const {
    const Json* value = Find(key);
    if (!value) return fallback;
    if (!value->is_string()) Fail(key, "a string");
    return value->get<std::string>();
}

Vector2 TemplateFields::GetVector2(std::string_view key, Vector2 fallback) const {
    const Json* value = Find(key);
    if (!value) return fallback;
    if (!value->is_array() || value->size() != 2 || !(*value)[0].is_number() || !(*value)[1].is_number()) {
        Fail(key, "two numbers");
    }
    return {ReadNumber((*value)[0]), ReadNumber((*value)[1])};
}

Vector3 TemplateFields::GetVector3(std::string_view key, Vector3 fallback) const {
    const Json* value = Find(key);
    if (!value) return fallback;
    if (!value->is_array() || value->size() < 2 || value->size() > 3) Fail(key, "two or three numbers");
    for (const auto& part : *value) {
        if (!part.is_number()) Fail(key, "two or three numbers");
    }
    // [2, 3] gives (2, 3, 0): an absent z is 0 and is not taken from the fallback.
    return {ReadNumber((*value)[0]), ReadNumber((*value)[1]),
            value->size() == 3 ? ReadNumber((*value)[2]) : 0};
}

Color TemplateFields::GetColor(std::string_view key, Color fallback) const {
    const Json* value = Find(key);
    if (!value) return fallback;
    if (!value->is_array() || value->size() < 3 || value->size() > 4) Fail(key, "three or four numbers");
    for (const auto& part : *value) {
        if (!part.is_number()) Fail(key, "three or four numbers");
    }
    // [1, 0, 0] is opaque red: an absent alpha is 1, whatever the fallback holds. Values are not
    // clamped to a range here.
    return {ReadNumber((*value)[0]), ReadNumber((*value)[1]), ReadNumber((*value)[2]),
            value->size() == 4 ? ReadNumber((*value)[3]) : 1};
}

std::shared_ptr<const Sprite> TemplateContext::FindSprite(std::string_view name) const {
    // The order of the tables decides between equal names, so a template's own picture hides one
    // from a dependency.
    for (const SpriteTable* table : _sprites) {
        if (auto sprite = table->Find(name)) return sprite;
    }
    throw BundleFormatError("no bundle of the template has a sprite " + std::string(name));
}

void TemplateComponents::Register(std::string type, Builder builder) {
    Registry().insert_or_assign(std::move(type), std::move(builder));
}

void TemplateComponents::Unregister(std::string_view type) {
    auto& registry = Registry();
    auto it = registry.find(type);
    if (it != registry.end()) registry.erase(it);
}

// The pointer survives the registration of other types and ends with this type's Unregister.
// Registering the same name again replaces the builder behind it.
const TemplateComponents::Builder* TemplateComponents::Find(std::string_view type) {
    auto& registry = Registry();
    auto it = registry.find(type);
    return it == registry.end() ? nullptr : &it->second;
}

}  // namespace engine::bundle
