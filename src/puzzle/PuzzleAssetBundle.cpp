/*
 * Chooses where a game's background and level templates come from, loads both, and keeps a release
 * function for each bundle hold it takes. Holds are taken before the templates are asked for,
 * because PuzzleBundleCache reads templates only from bundles already in its cache. The level's
 * layout is looked up once, when its prefab is set.
 */
#include "puzzle/PuzzleAssetBundle.h"

#include <utility>

#include "playerdata/UserManager.h"
#include "playerdata/assets/AssetBundleInfo.h"
#include "playerdata/assets/AssetBundleName.h"
#include "puzzle/PuzzleServices.h"
#include "puzzle/StageTemplate.h"

std::string PuzzleAssetBundle::BackgroundName(std::int32_t backgroundId) {
    return std::to_string(backgroundId);
}

std::string PuzzleAssetBundle::LevelName(std::int32_t backgroundId, std::int32_t levelId) {
    return "Level" + std::to_string(backgroundId) + "-" + std::to_string(levelId);
}

void PuzzleAssetBundle::LoadAssetBundle(std::int32_t backgroundId, std::int32_t levelId, bool loadFromLocal) {
    const std::string levelName = LevelName(backgroundId, levelId);
    const std::string backgroundName = BackgroundName(backgroundId);
    // Null covers both reasons to use the shipped stages: the caller asked for them, or no cache
    // is registered.
    puzzle::IPuzzleBundles* bundles = loadFromLocal ? nullptr : puzzle::PuzzleServices::Bundles.Get();
    if (!bundles) {
        SetBackgroundPrefab(StageTemplate::FromResources(LocalFolder, backgroundName));
        SetLevelPrefab(StageTemplate::FromResources(LocalFolder, levelName));
        return;
    }
    const std::string backgroundBundle = Nimbel::AssetBundleName::GetPuzzleBackground(backgroundId);
    // The level bundle is named by the background alone; the level number only picks the template
    // inside it.
    const std::string levelBundle = Nimbel::AssetBundleName::GetPuzzleLevel(backgroundId);
    for (const auto& info :
         UserManager::Instance().AssetBundle->CreateAssetBundleList({backgroundBundle, levelBundle})) {
        // A dependency shared by both bundles gets one hold, not two.
        if (!info || !info->name || _usingAssetBundles.contains(*info->name)) continue;
        auto release = bundles->Retain(*info);
        if (!release) continue;
        // A hold is given back once, however often the game is disposed.
        _usingAssetBundles.insert_or_assign(*info->name,
                                            [release = std::move(release), held = true]() mutable {
                                                if (std::exchange(held, false)) release();
                                            });
    }
    SetBackgroundPrefab(bundles->LoadTemplate(backgroundBundle, backgroundName));
    SetLevelPrefab(bundles->LoadTemplate(levelBundle, levelName));
}

void PuzzleAssetBundle::SetLevelPrefab(std::shared_ptr<const StagePrefab> prefab) {
    _levelPrefab = std::move(prefab);
    // The pointer leads into the prefab, so both must change together.
    _levelLayout = _levelPrefab ? _levelPrefab->GetComponent<LevelLayout>() : nullptr;
}

const LevelLayout::ItemList& PuzzleAssetBundle::GetPuzzleTargetList() const {
    // Being static, the empty list outlives the returned reference.
    static const LevelLayout::ItemList empty;
    return _levelLayout ? _levelLayout->TargetItems() : empty;
}

void PuzzleAssetBundle::Dispose() {
    // The entries stay, so the names can still be listed; a repeated call finds each flag already
    // cleared.
    for (const auto& [name, release] : _usingAssetBundles) release();
}

std::vector<std::string> PuzzleAssetBundle::UsingAssetBundleNames() const {
    std::vector<std::string> names;
    names.reserve(_usingAssetBundles.size());
    for (const auto& [name, release] : _usingAssetBundles) names.push_back(name);
    return names;
}
