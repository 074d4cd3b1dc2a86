#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "assets/AssetBundleCache.h"
#include "engine/world/Sprite.h"

namespace engine {
class Image;
}

namespace Nimbel {

// Shows single pictures out of a named bundle, holding that one bundle while it does: asking for a
// picture of another bundle gives the first one back. Without the bundle (never downloaded, or not
// loadable) pictures come from the shipped folder "Tutorial". Its owner disposes it when the view hides
// or goes.
class AssetBundleSpriteLoader {
public:
    AssetBundleSpriteLoader() = default;
    virtual ~AssetBundleSpriteLoader() = default;
    AssetBundleSpriteLoader(const AssetBundleSpriteLoader&) = delete;
    AssetBundleSpriteLoader& operator=(const AssetBundleSpriteLoader&) = delete;

    // The picture, or null. A language suffix other than "ja" among the game's languages ("en") asks for
    // the picture's version of that language, "<name>_en"; "" means a picture without language versions.
    std::shared_ptr<const engine::Sprite> LoadSprite(const std::string& bundleName,
                                                     std::string_view spriteName,
                                                     std::string_view languageSuffix = "");
    // Sets the image's picture to LoadSprite's answer (null clears it).
    void ReplaceSprite(const std::string& bundleName, std::string_view spriteName, engine::Image& image,
                       std::string_view languageSuffix = "");
    // Gives back the held bundle.
    virtual void Dispose();

    // The bundle held now; null when none.
    AssetBundle HeldBundle() const;

private:
    std::unique_ptr<AssetBundleReference> _usingAssetBundle;
};

}  // namespace Nimbel
