/*
 * Turns a picture request into a sprite, either one of the fixed pictures or one looked up under a
 * name built from a prefix and an id. LoadIcon fills the name cache from whole bundles, while
 * GetDecoIcon fills a second cache one picture at a time from the bundle LoadDeco holds. Both
 * loaders keep a reference to their bundle until Clear disposes of it. LoadForScene starts with
 * Clear, so until the first icon bundle has filled the cache, lookups that allow it use the
 * shipped pictures.
 */
#include "assets/IconManager.h"

#include "engine/bundle/ShippedSprites.h"
#include "engine/core/Ref.h"
#include "masterdata/MasterData.h"
#include "playerdata/assets/AssetBundleName.h"

namespace {

// Hands out the pointer by reference, so that Awake and OnDestroy can write it as well as read it.
IconManager*& Current() {
    static IconManager* instance = nullptr;
    return instance;
}

std::string Numbered(std::string_view prefix, int32_t id) {
    return std::string(prefix) + std::to_string(id);
}

}  // namespace

IconManager* IconManager::Instance() {
    return Current();
}

void IconManager::Awake() {
    Current() = this;
    Nimbel::UI::UIServices::Icons.Set(*this);
}

void IconManager::OnDestroy() {
    Clear();
    // If a newer manager woke before this one went, the pointer is already the newer one's and
    // must stay.
    if (Current() == this) Current() = nullptr;
    Nimbel::UI::UIServices::Icons.Reset(*this);
}

std::string IconManager::GetIconName(ItemType type, int32_t id) {
    switch (type) {
        case ItemType::Ticket:
            return Numbered("icon_ticket_", id);
        case ItemType::Material:
            return Numbered("icon_material_", id);
        case ItemType::Icon:
            return Numbered("icon_player_icon_", id);
        default:
            return "";
    }
}

// Kinds without a case, and boosters other than 1 to 3, leave the switch and are looked up under
// GetIconName's result. Tickets return the one fixed picture whatever their id, so their numbered
// name is not used here.
IconManager::Picture IconManager::GetIcon(ItemType type, int32_t id) {
    switch (type) {
        case ItemType::Ruby:
            return _pictures.ruby;
        case ItemType::Heart:
            return _pictures.heart;
        case ItemType::Ticket:
            return _pictures.ticket;
        case ItemType::Booster:
            if (id == 1) return _pictures.boosterLoupe;
            if (id == 2) return _pictures.boosterClock;
            if (id == 3) return _pictures.boosterLantern;
            break;
        case ItemType::Deco:
            return GetDecoIcon(id);
        case ItemType::Present:
            return _pictures.present;
        case ItemType::DecoProduction: {
            // The picture belongs to the production group, not to the item: item 4 whose effect
            // has group 1 shows "production_1_1".
            auto effect = Tarka::Setting::MasterData::GetProductionEffectMaster(id, 1);
            return effect ? GetProductionDeco(effect->group, 1, false) : Empty();
        }
        default:
            break;
    }
    return FromCache(GetIconName(type, id), true);
}

IconManager::Picture IconManager::GetDecoIcon(int32_t decoId) {
    if (!_decoAssetBundle || !_decoAssetBundle->Value()) return Empty();
    const std::string name = Numbered("deco_", decoId);
    if (auto it = _decoCache.find(name); it != _decoCache.end()) return it->second;
    Picture picture = _decoAssetBundle->Value()->LoadSprite(name);
    // A miss is not remembered, so the bundle is asked again next time.
    if (!picture) return Empty();
    _decoCache.emplace(name, picture);
    return picture;
}

IconManager::Picture IconManager::GetProductionDeco(int32_t group, int32_t grade, bool isFull) const {
    std::string name = "production_" + std::to_string(group) + "_" + std::to_string(grade);
    if (isFull) name += "_full";
    return FromCache(name, false);
}

IconManager::Picture IconManager::GetCharacterIcon(int32_t characterId) const {
    return FromCache(Numbered("character_icon_", characterId), true);
}

IconManager::Picture IconManager::GetCharacterMapIcon(int32_t characterId) const {
    return FromCache(Numbered("character_map_", characterId), false);
}

IconManager::Picture IconManager::GetLocation(int32_t locationId) const {
    return FromCache(Numbered("location_", locationId), true);
}

IconManager::Picture IconManager::GetPuzzleItem(int32_t puzzleItemId) const {
    return FromCache(Numbered("puzzle_item_name_", puzzleItemId), false);
}

IconManager::Picture IconManager::GetShopIcon(std::string_view resourceId) const {
    return FromCache(std::string(resourceId), false);
}

IconManager::Picture IconManager::GetSpotIcon(std::string_view resourceId) const {
    return FromCache("spot_" + std::string(resourceId), true);
}

IconManager::Picture IconManager::FromCache(const std::string& name, bool fallback) const {
    // The whole cache decides, not the single name: one cached picture of any kind turns the
    // shipped ones off, and a missing name then gives the blank picture even with `fallback` set.
    if (_cache.empty()) return fallback ? GetFallbackSprite(name) : Empty();
    auto it = _cache.find(name);
    return it == _cache.end() ? Empty() : it->second;
}

IconManager::Picture IconManager::GetFallbackSprite(const std::string& name) const {
    Picture shipped = engine::bundle::ShippedSprites::Load("Tutorial", name);
    return shipped ? shipped : Empty();
}

engine::Task<void> IconManager::LoadIcon(std::string bundleName) {
    // Runs both before and after the wait below. A reference whose bundle is gone does not count
    // as held.
    const auto held = [this, &bundleName] {
        for (const auto& reference : _cachedAssetBundles) {
            if (reference->Value() && reference->Value()->Name() == bundleName) return true;
        }
        return false;
    };
    if (held()) co_return;
    Nimbel::AssetBundleCache& cache = Nimbel::AssetBundleCache::Instance();
    if (!cache.Exist(bundleName)) {
        // The manager may go with its scene while the bundle loads.
        const engine::Ref<IconManager> self(this);
        co_await cache.LoadAssetBundle(bundleName);
        // The order matters: held() reads members, so the manager must be known to exist first.
        // The second check covers another call for the same bundle that finished during the wait.
        if (!self || held()) co_return;
    }
    std::unique_ptr<Nimbel::AssetBundleReference> reference = cache.GetSharedReference(bundleName);
    if (!reference) co_return;
    // Taken before the move below, which leaves `reference` null.
    const Nimbel::AssetBundle bundle = reference->Value();
    _cachedAssetBundles.push_back(std::move(reference));
    for (const auto& picture : bundle->LoadAllSprites()) _cache.insert_or_assign(picture->name, picture);
}

engine::Task<void> IconManager::LoadDeco() {
    if (_decoAssetBundle) co_return;
    const std::string name(Nimbel::AssetBundleName::Deco);
    Nimbel::AssetBundleCache& cache = Nimbel::AssetBundleCache::Instance();
    if (!cache.Exist(name)) {
        const engine::Ref<IconManager> self(this);
        co_await cache.LoadAssetBundle(name);
        // An overlapping call may have stored its reference during the wait; that one is kept.
        if (!self || _decoAssetBundle) co_return;
    }
    _decoAssetBundle = cache.GetSharedReference(name);
}

void IconManager::Clear() {
    // Entries are non-null, since LoadIcon stores a reference only after checking it. A second
    // Clear finds nothing left to dispose of, so OnDestroy may follow one at any time.
    for (auto& reference : _cachedAssetBundles) reference->Dispose();
    _cachedAssetBundles.clear();
    _cache.clear();
    if (_decoAssetBundle) _decoAssetBundle->Dispose();
    _decoAssetBundle.reset();
    _decoCache.clear();
}

engine::Task<void> IconManager::LoadForScene(bool loadExtraIcon, bool loadDeco) {
    Clear();
    // Ties each wait below to the manager's life, so the sequence does not carry on with a
    // destroyed object.
    engine::CancellationToken token = DestroyCancellationToken();
    using Nimbel::AssetBundleName;
    if (loadExtraIcon) {
        for (std::string_view name :
             {AssetBundleName::IconMaterial, AssetBundleName::IconCharacter, AssetBundleName::IconPuzzleItem,
              AssetBundleName::IconPlayer, AssetBundleName::Shop, AssetBundleName::Spot}) {
            co_await LoadIcon(std::string(name)).WithCancellation(token);
        }
    }
    if (loadDeco) {
        co_await LoadDeco().WithCancellation(token);
        // These pictures go into the name cache, so even with decorations alone the shipped
        // pictures stop standing in.
        co_await LoadIcon(std::string(AssetBundleName::DecoProduction)).WithCancellation(token);
    }
}

// The "deco" bundle is held separately and is not listed; HoldsDeco answers for it.
std::vector<std::string> IconManager::HeldBundles() const {
    std::vector<std::string> names;
    for (const auto& reference : _cachedAssetBundles) {
        if (reference->Value()) names.push_back(reference->Value()->Name());
    }
    return names;
}
