/*
 * Connects the puzzle to the shared bundle cache and teaches the template builder the puzzle's own
 * component types. Retain brings a bundle into the cache and hands back the function that ends the
 * hold. LoadTemplate loads no bundle itself, so the bundle and its dependencies should be retained
 * first. The component types have to be registered before a template that uses them is built.
 */
#include "puzzle/PuzzleBundleCache.h"

#include <algorithm>
#include <vector>

#include "assets/AssetBundleCache.h"
#include "engine/bundle/TemplateComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/world/SpriteMask.h"
#include "engine/world/SpriteRenderer.h"
#include "playerdata/UserManager.h"
#include "playerdata/assets/AssetBundleInfo.h"
#include "playerdata/assets/AssetBundleSave.h"
#include "puzzle/LevelLayout.h"
#include "puzzle/PuzzleItem.h"
#include "puzzle/StageBackground.h"
#include "puzzle/StagePrefab.h"

namespace {

using engine::bundle::TemplateComponents;
using engine::bundle::TemplateContext;
using engine::bundle::TemplateFields;

// UnregisterTemplateComponents walks this list, so a type registered below must be named here too
// or it stays registered.
constexpr const char* ComponentTypes[] = {"LevelLayout", "PuzzleItem", "StageBackground", "SpriteMask"};

}  // namespace

std::function<void()> PuzzleBundleCache::Retain(const AssetBundleInfo& bundle) {
    // A null function tells the caller that nothing is held and nothing has to be given back.
    if (!bundle.name) return nullptr;
    Nimbel::AssetBundleCache& cache = Nimbel::AssetBundleCache::Instance();
    // The load runs only when the cache lacks the bundle.
    if (!cache.Exist(*bundle.name) && !cache.LoadAssetBundleSync(*bundle.name)) return nullptr;
    std::shared_ptr<Nimbel::AssetBundleReference> hold = cache.GetSharedReference(*bundle.name);
    if (!hold) return nullptr;
    // Every call disposes the reference again, so calling it once is up to the holder;
    // PuzzleAssetBundle guards it with a flag.
    return [hold] { hold->Dispose(); };
}

std::shared_ptr<const StagePrefab> PuzzleBundleCache::LoadTemplate(const std::string& bundleName,
                                                                   const std::string& templateName) {
    Nimbel::AssetBundleCache& cache = Nimbel::AssetBundleCache::Instance();
    const auto own = cache.GetSharedReference(bundleName);
    const Nimbel::AssetBundle bundle = own ? own->Value() : nullptr;
    auto found = bundle ? bundle->LoadTemplate(templateName) : nullptr;
    if (!found) return nullptr;
    // The item pictures of a level live in the bundles it depends on.
    std::vector<std::shared_ptr<engine::bundle::AssetBundle>> dependencies;
    for (const auto& info : UserManager::Instance().AssetBundle->CreateAssetBundleList({bundleName})) {
        // The list names the bundle itself as well, and that one is already at hand.
        if (!info || !info->name || *info->name == bundleName) continue;
        // A dependency that is not in the cache is left out, and the template is still returned
        // without it.
        if (const auto held = cache.GetSharedReference(*info->name))
            if (auto loaded = held->Value()) dependencies.push_back(std::move(loaded));
    }
    // The factory captures the template and its dependencies by value, so their shared pointers
    // last as long as the factory and later copies can still be built.
    return StagePrefab::Create(templateName, [found, dependencies] { return found->Build(dependencies); });
}

void PuzzleBundleCache::RegisterTemplateComponents() {
    TemplateComponents::Register(
        "LevelLayout", [](engine::GameObject& object, const TemplateFields&, const TemplateContext&) {
            // The layout starts without items; CollectTargetItems can gather them once the tree
            // below it exists.
            object.AddComponent<LevelLayout>();
        });
    TemplateComponents::Register("SpriteMask", [](engine::GameObject& object, const TemplateFields& fields,
                                                  const TemplateContext& context) {
        auto& mask = object.AddComponent<engine::SpriteMask>();
        if (fields.Has("sprite")) mask.SetSprite(context.FindSprite(fields.GetString("sprite")));
    });
    // The item takes its object's renderer, so it follows the renderer in the template.
    TemplateComponents::Register(
        "PuzzleItem", [](engine::GameObject& object, const TemplateFields& fields, const TemplateContext&) {
            auto& item = object.AddComponent<Tarka::PuzzleItem>();
            engine::Rect rect;
            const auto& values = fields.Get("rect");
            // Only an array of exactly four numbers is converted. Anything else leaves the
            // rectangle at its default instead of failing the whole template.
            if (values.is_array() && values.size() == 4 &&
                std::ranges::all_of(values, [](const auto& v) { return v.is_number(); })) {
                rect = engine::Rect(values[0].get<float>(), values[1].get<float>(), values[2].get<float>(),
                                    values[3].get<float>());
            }
            // A missing id becomes 0. SetData also makes a layout retake its copy of the hit
            // rectangles.
            item.SetData(fields.GetInt("item_id", 0), object.GetComponent<engine::SpriteRenderer>(), rect);
            item.SetSortingOrder(fields.GetInt("sorting_order", 0));
        });
    TemplateComponents::Register("StageBackground", [](engine::GameObject& object,
                                                       const TemplateFields& fields, const TemplateContext&) {
        auto& background = object.AddComponent<StageBackground>();
        // As with the item, the renderer must stand before this component in the template to be
        // found here.
        background.SetRenderer(object.GetComponent<engine::SpriteRenderer>());
        TarkaAssets::StageCameraInfo info;
        info.position = fields.GetVector3("camera_position", {});
        // The template stores the rotation as three angles, while the camera info wants a
        // quaternion.
        info.rotation = engine::Quaternion::Euler(fields.GetVector3("camera_rotation", {}));
        info.nearClip = fields.GetFloat("near", 0);
        info.farClip = fields.GetFloat("far", 0);
        info.fov = fields.GetFloat("fov", 0);
        info.exposure = fields.GetFloat("exposure", 0);
        info.mainLightPosition = fields.GetVector3("main_light_position", {});
        info.lightDirection = fields.GetVector3("light_direction", {});
        info.IsDirectionalLight = fields.GetBool("is_directional_light", false);
        // The info is handed over only when complete; fields the template lacks arrive as zero or
        // false.
        background.UpdateByCameraInfo(info);
    });
}

void PuzzleBundleCache::UnregisterTemplateComponents() {
    for (const char* type : ComponentTypes) TemplateComponents::Unregister(type);
}
