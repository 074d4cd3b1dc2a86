#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/UIServices.h"
#include "assets/AssetBundleCache.h"
#include "engine/core/Component.h"
#include "engine/task/Task.h"
#include "engine/world/Sprite.h"
#include "store/ItemType.h"

// Answers every request for a small picture: the icon of an item of any kind, a decoration, a production
// building, a resident, a location, a spot, a puzzle item or a shop product. A handful of pictures are
// fixed parts of the manager, set in the scene; the rest come from the icon bundles, whose pictures it
// loads once per scene into a picture cache by name. A miss gives the blank picture (`Empty`); while the
// cache is empty (before the tutorial is finished, and on the title screen) some requests fall back to
// the pictures shipped in the folder "Tutorial". One instance per scene, registered when it wakes, also as
// the UI kit's icon cache (scene starts, icon images).
class IconManager : public engine::Component, public Nimbel::UI::IIconCache {
public:
    using Picture = std::shared_ptr<const engine::Sprite>;

    // The fixed pictures, set in the scene.
    struct Pictures {
        Picture heart, ruby, ticket;
        Picture boosterLoupe, boosterClock, boosterLantern;
        Picture present, treasureBox, characterProfile;
        // The blank picture every miss returns.
        Picture emptySpriteRelease;
    };

    IconManager() = default;
    explicit IconManager(Pictures pictures) : _pictures(std::move(pictures)) {}

    // The instance of the running scene; null before one wakes.
    static IconManager* Instance();

    Picture GetIcon(ItemType type, int32_t id) override;
    // "icon_ticket_{id}", "icon_material_{id}", "icon_player_icon_{id}"; "" for other kinds.
    static std::string GetIconName(ItemType type, int32_t id);
    Picture GetDecoIcon(int32_t decoId);
    Picture GetProductionDeco(int32_t group, int32_t grade, bool isFull) const;
    Picture GetCharacterIcon(int32_t characterId) const;
    Picture GetCharacterMapIcon(int32_t characterId) const;
    Picture GetLocation(int32_t locationId) const;
    Picture GetPuzzleItem(int32_t puzzleItemId) const;
    Picture GetShopIcon(std::string_view resourceId) const;
    Picture GetSpotIcon(std::string_view resourceId) const;
    Picture GetTreasureIcon() const { return _pictures.treasureBox; }
    Picture GetCharacterProfileIcon() const { return _pictures.characterProfile; }
    Picture Empty() const { return _pictures.emptySpriteRelease; }

    // Loads an icon bundle (once while it is held) and caches all its pictures; a picture of a name already
    // cached replaces the older one. A bundle that is not downloaded or does not load adds nothing.
    engine::Task<void> LoadIcon(std::string bundleName) override;
    // Loads and holds the "deco" bundle, whose pictures are taken one by one when first asked for.
    engine::Task<void> LoadDeco() override;
    // Gives every bundle back and empties both picture caches; the bundles stay loaded until the bundle
    // cache's next unload pass.
    void Clear() override;

    // What a scene start runs, in this order: Clear; with extra icons the six icon bundles (material,
    // character, puzzle item, player, shop, spot), each loaded before the next; with decorations the
    // "deco" bundle and the production bundle. The scene's own start follows once this has finished.
    engine::Task<void> LoadForScene(bool loadExtraIcon, bool loadDeco);

    // The icon bundles held, in the order they were loaded, and whether the "deco" bundle is.
    std::vector<std::string> HeldBundles() const;
    bool HoldsDeco() const { return _decoAssetBundle != nullptr; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // A picture of the icon bundles; the shipped one while none is cached (`fallback`), else Empty.
    Picture FromCache(const std::string& name, bool fallback) const;
    Picture GetFallbackSprite(const std::string& name) const;

    Pictures _pictures;
    std::unordered_map<std::string, Picture> _cache;
    std::unordered_map<std::string, Picture> _decoCache;
    std::vector<std::unique_ptr<Nimbel::AssetBundleReference>> _cachedAssetBundles;
    std::unique_ptr<Nimbel::AssetBundleReference> _decoAssetBundle;
};
