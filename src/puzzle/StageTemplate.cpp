/*
 * Turns a JSON description of a stage into a StagePrefab whose builder can make the same object
 * tree repeatedly. FromJson parses the text once and shares the parsed tree and a Reader with the
 * builder; StagePrefab::Create runs that builder at once for the template's own tree, and again
 * for each copy. Reader fills objects recursively and keeps one sprite per picture name, so the
 * copies share their sprites. Missing or wrongly typed values become zero, false or empty text
 * instead of failing, and only text that is not a JSON object is refused.
 */
#include "puzzle/StageTemplate.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/platform/ContainedPath.h"
#include "engine/platform/Resources.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteMask.h"
#include "engine/world/SpriteRenderer.h"
#include "puzzle/LevelLayout.h"
#include "puzzle/PuzzleItem.h"
#include "puzzle/StageBackground.h"

namespace StageTemplate {
namespace {

using Json = nlohmann::json;
using SpriteCache = std::unordered_map<std::string, std::shared_ptr<const engine::Sprite>>;

// The width and height of a PNG from its header; zero when the file is not one.
engine::Vector2 PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    // The 24 bytes cover the 8-byte signature, the first chunk's length and type, and the width
    // and height. A shorter file fails the read and counts as no picture.
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return {};
    static constexpr std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature.begin(), signature.end(), head.begin())) return {};
    auto be32 = [&](size_t at) {
        // PNG stores numbers with the highest byte first, so they are put together by hand
        // whatever the host's byte order: 0, 0, 1, 44 gives 256 + 44 = 300. Widening to unsigned
        // before the shift keeps a high top byte out of the sign bit.
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
               (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
    };
    return {static_cast<float>(be32(16)), static_cast<float>(be32(20))};
}

class Reader {
public:
    Reader(std::string pictureFolder) : _pictureFolder(std::move(pictureFolder)) {}

    std::shared_ptr<const engine::Sprite> SpriteOf(const std::string& name) {
        // One lookup both finds and reserves the entry, so a name is read from disk the first time
        // only. A missing picture is remembered as well, as a sprite of size zero, and is not
        // looked for again.
        auto [it, added] = _sprites.try_emplace(name);
        if (added) {
            engine::Vector2 size;
            // A picture name that would leave the resources folder reads as a missing one.
            if (auto file =
                    engine::ResolveContained(engine::Resources::Root(), _pictureFolder + "/" + name + ".png"))
                size = PngSize(*file);
            // The sprite is copied so that its texture name can be set before it is stored as
            // const and shared.
            auto sprite = std::make_shared<engine::Sprite>(*engine::Sprite::Make(name, size.x, size.y));
            sprite->texture = name;
            it->second = std::move(sprite);
        }
        return it->second;
    }

    static float Num(const Json& value) { return value.is_number() ? value.get<float>() : 0.0f; }
    static engine::Vector3 Vec3(const Json& object, const char* key) {
        const auto it = object.find(key);
        // Anything but an array of exactly three gives the zero vector, while a single element
        // that is not a number becomes 0 and leaves the other two intact.
        if (it == object.end() || !it->is_array() || it->size() != 3) return {};
        return {Num(it->at(0)), Num(it->at(1)), Num(it->at(2))};
    }
    static float Number(const Json& object, const char* key) {
        const auto it = object.find(key);
        return it != object.end() ? Num(*it) : 0.0f;
    }
    static std::int32_t Int(const Json& object, const char* key) {
        const auto it = object.find(key);
        // A number written with a fraction is not an integer to the parser, so 3.0 reads as 0
        // here, though Num would accept it.
        return it != object.end() && it->is_number_integer() ? it->get<std::int32_t>() : 0;
    }
    static std::string Text(const Json& object, const char* key) {
        const auto it = object.find(key);
        return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
    }

    // Components in their written order; a PuzzleItem takes the object's renderer, a StageBackground
    // its picture, so those come after the renderer.
    void Fill(engine::GameObject& object, const Json& node) {
        // Without the key the object keeps its default position; a malformed value moves it to the
        // local origin.
        if (const auto position = node.find("position"); position != node.end())
            object.GetTransform().SetLocalPosition(Vec3(node, "position"));
        const auto components = node.find("components");
        if (components != node.end() && components->is_array()) {
            for (const Json& c : *components) {
                // A type that matches no branch below is passed over, and so is an entry that is
                // not an object, since its type reads as empty.
                const std::string type = Text(c, "type");
                if (type == "SpriteRenderer") {
                    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
                    renderer.SetSprite(SpriteOf(Text(c, "sprite")));
                    renderer.SetSortingOrder(Int(c, "sorting_order"));
                } else if (type == "SpriteMask") {
                    object.AddComponent<engine::SpriteMask>().SetSprite(SpriteOf(Text(c, "sprite")));
                } else if (type == "PuzzleItem") {
                    auto& item = object.AddComponent<Tarka::PuzzleItem>();
                    const auto rect = c.find("rect");
                    engine::Rect r;
                    // The rectangle is taken whole or not at all: with any other length the item
                    // keeps a default one.
                    if (rect != c.end() && rect->is_array() && rect->size() == 4)
                        r = engine::Rect(Num(rect->at(0)), Num(rect->at(1)), Num(rect->at(2)),
                                         Num(rect->at(3)));
                    item.SetData(Int(c, "item_id"), object.GetComponent<engine::SpriteRenderer>(), r);
                    item.SetSortingOrder(Int(c, "sorting_order"));
                } else if (type == "LevelLayout") {
                    // The layout stays without items here because the children do not exist yet.
                    // StagePrefab collects them once the whole tree is built.
                    object.AddComponent<LevelLayout>();
                } else if (type == "StageBackground") {
                    auto& background = object.AddComponent<StageBackground>();
                    background.SetRenderer(object.GetComponent<engine::SpriteRenderer>());
                    TarkaAssets::StageCameraInfo info;
                    info.position = Vec3(c, "camera_position");
                    // The file holds Euler angles, but the background gets a quaternion and works
                    // its own angles out from that, so CameraRotation may not repeat the written
                    // numbers.
                    info.rotation = engine::Quaternion::Euler(Vec3(c, "camera_rotation"));
                    info.nearClip = Number(c, "near");
                    info.farClip = Number(c, "far");
                    info.fov = Number(c, "fov");
                    info.exposure = Number(c, "exposure");
                    info.mainLightPosition = Vec3(c, "main_light_position");
                    info.lightDirection = Vec3(c, "light_direction");
                    const auto directional = c.find("is_directional_light");
                    // Only a JSON true counts; 1 or "true" reads as false.
                    info.IsDirectionalLight =
                        directional != c.end() && directional->is_boolean() && directional->get<bool>();
                    background.UpdateByCameraInfo(info);
                }
            }
        }
        // Children follow after all components of their parent, and keep the file's order, which
        // sets their sibling indices.
        if (const auto children = node.find("children"); children != node.end() && children->is_array())
            for (const Json& child : *children) Fill(object.CreateChild(Text(child, "name")), child);
    }

private:
    std::string _pictureFolder;
    SpriteCache _sprites;
};

}  // namespace

std::shared_ptr<const StagePrefab> FromJson(std::string name, std::string_view json,
                                            const std::string& pictureFolder) {
    // With exceptions turned off, bad text gives a discarded value, which the next line turns into
    // null.
    auto tree = std::make_shared<const Json>(Json::parse(json, nullptr, false));
    if (tree->is_discarded() || !tree->is_object()) return nullptr;
    // The pictures are looked up once, for the template's own tree and every copy.
    auto reader = std::make_shared<Reader>(pictureFolder);
    // The prefab keeps this function for later copies, so it shares ownership of the tree and the
    // reader; references to locals would dangle once FromJson returns.
    return StagePrefab::Create(std::move(name), [tree, reader]() -> std::unique_ptr<engine::GameObject> {
        // The root object is named by the JSON, while the prefab carries the name passed in; the
        // two may differ.
        auto root = std::make_unique<engine::GameObject>(Reader::Text(*tree, "name"));
        reader->Fill(*root, *tree);
        return root;
    });
}

std::shared_ptr<const StagePrefab> FromResources(const std::string& folder, const std::string& name) {
    const auto text = engine::Resources::LoadTextInFolder(folder, name);
    if (!text) return nullptr;
    // The folder that held the text is also where its pictures are looked up.
    return FromJson(name, *text, folder);
}

}  // namespace StageTemplate
