/*
 * Stores and reads shader properties in one map keyed by property id. The overloads that take a
 * name turn it into an id with Shader::PropertyToID and pass it to their id counterparts. Typed
 * reads go through Get, which checks the kind of value stored.
 */
#include "engine/world/Material.h"

#include "engine/world/Shader.h"

namespace engine {

Material::Material(std::string shader, std::string name)
    : _shader(std::move(shader)), _name(std::move(name)) {
    // Reads the member, since the shader parameter has already been moved from.
    if (_name.empty()) _name = _shader;
}

template <class T>
T Material::Get(int32_t id) const {
    // Looked up with find so that reading an unset property does not add it, which would make
    // HasProperty true.
    auto it = _properties.find(id);
    if (it == _properties.end()) return T{};
    // An id holds one value of one kind: after SetFloat, GetColor on that id reads the default,
    // not a conversion.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : T{};
}

void Material::SetFloat(std::string_view name, float value) {
    SetFloat(Shader::PropertyToID(name), value);
}
float Material::GetFloat(int32_t id) const {
    return Get<float>(id);
}
float Material::GetFloat(std::string_view name) const {
    return GetFloat(Shader::PropertyToID(name));
}

void Material::SetVector(std::string_view name, Vector4 value) {
    SetVector(Shader::PropertyToID(name), value);
}
Vector4 Material::GetVector(int32_t id) const {
    return Get<Vector4>(id);
}
Vector4 Material::GetVector(std::string_view name) const {
    return GetVector(Shader::PropertyToID(name));
}

void Material::SetColor(std::string_view name, Color value) {
    SetColor(Shader::PropertyToID(name), value);
}
Color Material::GetColor(int32_t id) const {
    return Get<Color>(id);
}
Color Material::GetColor(std::string_view name) const {
    return GetColor(Shader::PropertyToID(name));
}

void Material::SetTexture(std::string_view name, std::shared_ptr<const Texture> value) {
    SetTexture(Shader::PropertyToID(name), std::move(value));
}
std::shared_ptr<const Texture> Material::GetTexture(int32_t id) const {
    return Get<std::shared_ptr<const Texture>>(id);
}
std::shared_ptr<const Texture> Material::GetTexture(std::string_view name) const {
    return GetTexture(Shader::PropertyToID(name));
}

bool Material::HasProperty(std::string_view name) const {
    return HasProperty(Shader::PropertyToID(name));
}

}  // namespace engine
