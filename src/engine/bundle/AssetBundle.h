#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/bundle/BundleFile.h"
#include "engine/bundle/BundleLimits.h"
#include "engine/core/Vector3.h"
#include "engine/world/Sprite.h"

namespace engine {
class GameObject;
}

namespace engine::bundle {

class AssetBundle;

// The pictures of one bundle, in file order and by name.
class SpriteTable {
public:
    void Add(std::shared_ptr<const Sprite> sprite);
    // Null when the bundle has no picture of that name.
    std::shared_ptr<const Sprite> Find(std::string_view name) const;
    const std::vector<std::shared_ptr<const Sprite>>& All() const { return _sprites; }

private:
    std::vector<std::shared_ptr<const Sprite>> _sprites;
    std::unordered_map<std::string, std::size_t> _byName;
};

// One object of a template: its transform, its components (a registered type name with the fields the
// type reads) and its children in order.
struct TemplateNode {
    struct Component {
        std::string type;
        nlohmann::ordered_json fields;
    };

    std::string name = "GameObject";
    bool active = true;
    int32_t layer = 0;
    Vector3 position{};
    Vector3 rotation{};  // Euler angles in degrees
    Vector3 scale{1, 1, 1};
    std::vector<Component> components;
    std::vector<TemplateNode> children;

    // BundleFormatError when the data is not a node of this shape.
    static TemplateNode Parse(const nlohmann::ordered_json& data);
};

// An object template taken from a bundle. Building it makes a fresh, detached object tree whose
// components come from the compiled-in registry (TemplateComponents) and whose pictures are the bundle's.
class BundleTemplate {
public:
    BundleTemplate(std::string name, TemplateNode root, std::shared_ptr<const SpriteTable> sprites,
                   std::shared_ptr<const AssetLifetime> lifetime);

    const std::string& Name() const { return _name; }
    const TemplateNode& Root() const { return _root; }
    // Null (and a log line) once the bundle is unloaded with its assets, or when the template names a
    // component type that is not registered, fields that do not read or a picture that none of its bundle
    // and the given dependencies (loaded bundles, searched in order after its own) holds.
    std::unique_ptr<GameObject> Build(
        const std::vector<std::shared_ptr<AssetBundle>>& dependencies = {}) const;

private:
    std::string _name;
    TemplateNode _root;
    std::shared_ptr<const SpriteTable> _sprites;
    std::shared_ptr<const AssetLifetime> _lifetime;
};

// A bundle loaded into memory: its pictures (pixel size, from the PNG's header, and pivot) and its object
// templates, by name. Main thread only.
class AssetBundle {
public:
    // Reads every picture's size from its PNG header (the pixels are not decoded) and parses every
    // template; BundleFormatError when one of them does not read or a picture is over the limits. Safe to
    // call off the main thread (it touches nothing shared).
    static std::shared_ptr<AssetBundle> FromContents(BundleContents contents,
                                                     const BundleLimits& limits = BundleLimits::Current());

    const std::string& Name() const { return _name; }
    bool IsUnloaded() const { return _unloaded; }

    // Null when the bundle has no picture of that name, or has been unloaded.
    std::shared_ptr<const Sprite> LoadSprite(std::string_view name) const;
    // Every picture in file order; empty once unloaded.
    std::vector<std::shared_ptr<const Sprite>> LoadAllSprites() const;
    // Null when the bundle has no template of that name, or has been unloaded.
    std::shared_ptr<const BundleTemplate> LoadTemplate(std::string_view name) const;
    // The names of every picture and template, in file order.
    std::vector<std::string> AllAssetNames() const;

    // The bundle's picture table, for templates built against it.
    const SpriteTable& Sprites() const { return *_sprites; }

    // Lets the bundle go: nothing more can be loaded from it. With `unloadAllLoadedObjects`, what was
    // taken from it goes too: its pictures read as unloaded wherever they are shown, and its templates
    // no longer build.
    void Unload(bool unloadAllLoadedObjects);

private:
    AssetBundle() = default;

    std::string _name;
    std::shared_ptr<SpriteTable> _sprites = std::make_shared<SpriteTable>();
    std::vector<std::shared_ptr<const BundleTemplate>> _templates;
    std::shared_ptr<AssetLifetime> _lifetime = std::make_shared<AssetLifetime>();
    bool _unloaded = false;
};

}  // namespace engine::bundle
