/*
 * Finds a picture by bundle, name and language, changing the held bundle when another one is asked
 * for. LoadSprite settles which bundle is held, builds the final name and then searches that
 * bundle or, with none held, the shipped pictures. ReplaceSprite goes through it. Dispose also
 * serves to drop the old bundle on a change, so an override of it runs then too.
 */
#include "assets/AssetBundleSpriteLoader.h"

#include "app/text/Language.h"
#include "engine/bundle/ShippedSprites.h"
#include "engine/ui/Image.h"

namespace Nimbel {

std::shared_ptr<const engine::Sprite> AssetBundleSpriteLoader::LoadSprite(const std::string& bundleName,
                                                                          std::string_view spriteName,
                                                                          std::string_view languageSuffix) {
    if (spriteName.empty()) return nullptr;
    AssetBundle held = HeldBundle();
    if (!held || held->Name() != bundleName) {
        // The old bundle goes first, even if the new one then turns out not to load.
        Dispose();
        AssetBundleCache& cache = AssetBundleCache::Instance();
        if (cache.Exist(bundleName) || cache.LoadAssetBundleSync(bundleName)) {
            _usingAssetBundle = cache.GetSharedReference(bundleName);
        }
    }
    std::string name(spriteName);
    if (Tarka::DataType::Language::IsValidSuffix(languageSuffix) &&
        languageSuffix != Tarka::DataType::Language::Suffix::Japanese) {
        name += "_";
        name += languageSuffix;
    }
    // Read again, since the reference may have been replaced or dropped above.
    held = HeldBundle();
    if (!held) return engine::bundle::ShippedSprites::Load("Tutorial", name);
    if (auto sprite = held->LoadSprite(name)) return sprite;
    // Second chance when the direct lookup finds nothing: compare the names of all sprites.
    for (const auto& sprite : held->LoadAllSprites()) {
        if (sprite->name == name) return sprite;
    }
    return nullptr;
}

void AssetBundleSpriteLoader::ReplaceSprite(const std::string& bundleName, std::string_view spriteName,
                                            engine::Image& image, std::string_view languageSuffix) {
    image.SetSprite(LoadSprite(bundleName, spriteName, languageSuffix));
}

void AssetBundleSpriteLoader::Dispose() {
    if (_usingAssetBundle) {
        _usingAssetBundle->Dispose();
        _usingAssetBundle.reset();
    }
}

AssetBundle AssetBundleSpriteLoader::HeldBundle() const {
    return _usingAssetBundle ? _usingAssetBundle->Value() : nullptr;
}

}  // namespace Nimbel
