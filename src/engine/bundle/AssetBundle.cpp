/*
 * Turns decoded bundle contents into sprites and object templates, and builds object trees from
 * those templates. FromContents fills one sprite table and parses each template's JSON into a
 * TemplateNode tree; Build later walks that tree and has the builders registered in
 * TemplateComponents add the components. The bundle, its sprites and its templates share one
 * AssetLifetime, so Unload(true) reaches what was handed out earlier by setting a single flag.
 * Format errors leave FromContents as exceptions, while Build catches them, logs a line and
 * returns null.
 */
#include "engine/bundle/AssetBundle.h"

#include "engine/bundle/PngImage.h"
#include "engine/bundle/TemplateComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"

namespace engine::bundle {

namespace {

using Json = nlohmann::ordered_json;

// A missing key gives the fallback unchanged, and a two-number array keeps the fallback's z: [2,
// 2] over a scale of (1, 1, 1) reads as (2, 2, 1). A field that is present with another shape
// throws instead of falling back.
Vector3 ReadVector(const Json& node, const char* key, Vector3 fallback) {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    const Json& value = *it;
    if (!value.is_array() || value.size() < 2 || value.size() > 3) {
        throw BundleFormatError(std::string("node field ") + key + " is not two or three numbers");
    }
    float parts[3] = {fallback.x, fallback.y, fallback.z};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) {
            throw BundleFormatError(std::string("node field ") + key + " is not two or three numbers");
        }
        parts[i] = static_cast<float>(value[i].get<double>());
    }
    return {parts[0], parts[1], parts[2]};
}

// Fills an object that already exists and recurses depth first, in file order. A throw at any
// depth leaves the tree half built; Build holds the root and drops it.
void BuildInto(GameObject& object, const TemplateNode& node, const TemplateContext& context) {
    Transform& transform = object.GetTransform();
    transform.SetLocalPosition(node.position);
    transform.SetLocalEulerAngles(node.rotation);
    transform.SetLocalScale(node.scale);
    object.SetLayer(node.layer);
    // Components come before this node's children, so a builder finds the transform and layer set
    // but the children from the template not yet made.
    for (const auto& component : node.components) {
        const TemplateComponents::Builder* builder = TemplateComponents::Find(component.type);
        if (!builder) throw BundleFormatError("component type " + component.type + " is not registered");
        (*builder)(object, TemplateFields(component.fields, component.type), context);
    }
    for (const auto& child : node.children) {
        BuildInto(object.CreateChild(child.name), child, context);
    }
    // The active state goes on last, when the components and the whole subtree are in place.
    object.SetActive(node.active);
}

}  // namespace

void SpriteTable::Add(std::shared_ptr<const Sprite> sprite) {
    // emplace keeps the first entry when a name repeats: the later sprite is still listed by All,
    // but Find goes on returning the earlier one. The size taken here is the slot that push_back
    // fills next, and the name is read before the pointer is moved away, so the two lines cannot
    // swap.
    _byName.emplace(sprite->name, _sprites.size());
    _sprites.push_back(std::move(sprite));
}

std::shared_ptr<const Sprite> SpriteTable::Find(std::string_view name) const {
    auto it = _byName.find(std::string(name));
    return it == _byName.end() ? nullptr : _sprites[it->second];
}

// Overwrites the defaults with the fields that are present, so an empty map is a valid node, and
// keys not looked up here are ignored. The name is read first because the later messages quote it.
TemplateNode TemplateNode::Parse(const Json& data) {
    if (!data.is_object()) throw BundleFormatError("a template node is not a map");
    TemplateNode node;
    if (auto it = data.find("name"); it != data.end()) {
        if (!it->is_string()) throw BundleFormatError("a node's name is not a string");
        node.name = it->get<std::string>();
    }
    if (auto it = data.find("active"); it != data.end()) {
        if (!it->is_boolean()) throw BundleFormatError("node " + node.name + ": active is not a boolean");
        node.active = it->get<bool>();
    }
    if (auto it = data.find("layer"); it != data.end()) {
        // The range is checked on the 64-bit value, before it narrows: -1 and 32 are refused, 31
        // passes, and 5.0 fails because it is stored as a floating-point number.
        if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 31) {
            throw BundleFormatError("node " + node.name + ": layer is not a number from 0 to 31");
        }
        node.layer = static_cast<int32_t>(it->get<int64_t>());
    }
    node.position = ReadVector(data, "position", node.position);
    node.rotation = ReadVector(data, "rotation", node.rotation);
    node.scale = ReadVector(data, "scale", node.scale);
    if (auto it = data.find("components"); it != data.end()) {
        if (!it->is_array()) throw BundleFormatError("node " + node.name + ": components is not a list");
        for (const Json& entry : *it) {
            // For an entry that is not a map, `type` becomes end(), and the condition below stops
            // at its first test before dereferencing it.
            auto type = entry.is_object() ? entry.find("type") : entry.end();
            if (!entry.is_object() || type == entry.end() || !type->is_string()) {
                throw BundleFormatError("node " + node.name + ": a component has no type name");
            }
            // The whole entry is kept because its builder alone knows which fields it reads. A
            // wrong field value therefore shows up in Build, not while the bundle loads.
            node.components.push_back({type->get<std::string>(), entry});
        }
    }
    if (auto it = data.find("children"); it != data.end()) {
        if (!it->is_array()) throw BundleFormatError("node " + node.name + ": children is not a list");
        for (const Json& child : *it) node.children.push_back(Parse(child));
    }
    return node;
}

BundleTemplate::BundleTemplate(std::string name, TemplateNode root,
                               std::shared_ptr<const SpriteTable> sprites,
                               std::shared_ptr<const AssetLifetime> lifetime)
    : _name(std::move(name)),
      _root(std::move(root)),
      _sprites(std::move(sprites)),
      _lifetime(std::move(lifetime)) {}

// Asks the shared lifetime rather than the bundle, since a template can outlive the AssetBundle it
// came from. After Unload(false) that flag is still clear and a template already taken goes on
// building.
std::unique_ptr<GameObject> BundleTemplate::Build(
    const std::vector<std::shared_ptr<AssetBundle>>& dependencies) const {
    if (_lifetime && _lifetime->unloaded) {
        Log::Warning("template " + _name + " is not built: its bundle was unloaded");
        return nullptr;
    }
    auto root = std::make_unique<GameObject>(_root.name);
    try {
        // The bundle's own table comes first and so wins over a dependency with the same picture
        // name. The raw pointers hold for this call, because _sprites and the caller's vector keep
        // the tables alive.
        std::vector<const SpriteTable*> tables = {_sprites.get()};
        for (const auto& dependency : dependencies) {
            if (dependency && !dependency->IsUnloaded()) tables.push_back(&dependency->Sprites());
        }
        BuildInto(*root, _root, TemplateContext(std::move(tables)));
    } catch (const std::exception& error) {
        // Catching std::exception covers standard exceptions thrown by a registered builder as
        // well as format errors. Returning here destroys the partial tree.
        Log::Error("template " + _name + " does not build: " + error.what());
        return nullptr;
    }
    return root;
}

std::shared_ptr<AssetBundle> AssetBundle::FromContents(BundleContents contents, const BundleLimits& limits) {
    // The constructor is private, so make_shared cannot call it.
    std::shared_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->_name = std::move(contents.name);
    for (auto& entry : contents.sprites) {
        // A sprite needs only the picture's size: its pixels stay undecoded.
        std::string error;
        const std::optional<PngImage::Size> size =
            PngImage::ReadSize(entry.png, limits.maxPicturePixels, &error);
        if (!size) throw BundleFormatError("sprite " + entry.name + ": " + error);
        auto sprite = std::make_shared<Sprite>();
        sprite->name = entry.name;
        sprite->rect = Rect(0, 0, static_cast<float>(size->width), static_cast<float>(size->height));
        sprite->pivot = entry.pivot;
        sprite->pixelsPerUnit = entry.pixelsPerUnit;
        sprite->texture = bundle->_name + "/" + entry.name;
        sprite->lifetime = bundle->_lifetime;
        bundle->_sprites->Add(std::move(sprite));
    }
    for (auto& entry : contents.templates) {
        TemplateNode root;
        try {
            root = TemplateNode::Parse(entry.root);
        } catch (const BundleFormatError& error) {
            throw BundleFormatError("template " + entry.name + ": " + error.what());
        }
        // A template shares ownership of the table and the lifetime, not of the bundle, which
        // would form a reference cycle.
        bundle->_templates.push_back(std::make_shared<const BundleTemplate>(
            entry.name, std::move(root), bundle->_sprites, bundle->_lifetime));
    }
    return bundle;
}

std::shared_ptr<const Sprite> AssetBundle::LoadSprite(std::string_view name) const {
    return _unloaded ? nullptr : _sprites->Find(name);
}

std::vector<std::shared_ptr<const Sprite>> AssetBundle::LoadAllSprites() const {
    if (_unloaded) return {};
    return _sprites->All();
}

// A linear search in file order, so the first of two templates with the same name is found.
std::shared_ptr<const BundleTemplate> AssetBundle::LoadTemplate(std::string_view name) const {
    if (_unloaded) return nullptr;
    for (const auto& entry : _templates) {
        if (entry->Name() == name) return entry;
    }
    return nullptr;
}

std::vector<std::string> AssetBundle::AllAssetNames() const {
    std::vector<std::string> names;
    for (const auto& sprite : _sprites->All()) names.push_back(sprite->name);
    for (const auto& entry : _templates) names.push_back(entry->Name());
    return names;
}

// Sets flags and frees nothing: sprites and templates live until their last owner lets go. Neither
// flag is cleared again, and Unload(true) after Unload(false) still ends the lifetime.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    _unloaded = true;
    if (unloadAllLoadedObjects) _lifetime->unloaded = true;
}

}  // namespace engine::bundle
