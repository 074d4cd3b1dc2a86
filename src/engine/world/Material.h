#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/world/Texture.h"

namespace engine {

// A shader by name with named properties: floats, vectors, colours and textures. Nothing is drawn, so a
// property is whatever was last set; an unset one reads as zero (a null texture). Copying makes an
// independent instance, as a renderer does for its own material.
class Material {
public:
    explicit Material(std::string shader, std::string name = {});
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& ShaderName() const { return _shader; }

    void SetFloat(int32_t id, float value) { _properties[id] = value; }
    void SetFloat(std::string_view name, float value);
    float GetFloat(int32_t id) const;
    float GetFloat(std::string_view name) const;

    void SetVector(int32_t id, Vector4 value) { _properties[id] = value; }
    void SetVector(std::string_view name, Vector4 value);
    Vector4 GetVector(int32_t id) const;
    Vector4 GetVector(std::string_view name) const;

    void SetColor(int32_t id, Color value) { _properties[id] = value; }
    void SetColor(std::string_view name, Color value);
    Color GetColor(int32_t id) const;
    Color GetColor(std::string_view name) const;

    void SetTexture(int32_t id, std::shared_ptr<const Texture> value) { _properties[id] = std::move(value); }
    void SetTexture(std::string_view name, std::shared_ptr<const Texture> value);
    std::shared_ptr<const Texture> GetTexture(int32_t id) const;
    std::shared_ptr<const Texture> GetTexture(std::string_view name) const;

    // Set at least once, of any kind.
    bool HasProperty(int32_t id) const { return _properties.contains(id); }
    bool HasProperty(std::string_view name) const;

private:
    using Value = std::variant<float, Vector4, Color, std::shared_ptr<const Texture>>;
    template <class T>
    T Get(int32_t id) const;

    std::string _shader;
    std::string _name;
    std::unordered_map<int32_t, Value> _properties;
};

}  // namespace engine
