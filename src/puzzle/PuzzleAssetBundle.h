#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/codec/OrderedMap.h"
#include "puzzle/LevelLayout.h"
#include "puzzle/StagePrefab.h"

// The two templates of one game, its background and its level, and the hold on the bundles they came
// from for as long as the game's scene lives. The templates of background b and level l are named "b"
// and "Level{b}-{l}", in the bundles of background b or, for the tutorial, under the shipped resources
// folder "Tutorial".
class PuzzleAssetBundle {
public:
    PuzzleAssetBundle() = default;
    PuzzleAssetBundle(const PuzzleAssetBundle&) = delete;
    PuzzleAssetBundle& operator=(const PuzzleAssetBundle&) = delete;
    ~PuzzleAssetBundle() { Dispose(); }

    // Loads both templates before it returns. From the downloaded bundles the background's two bundles
    // and their dependencies are each held once; until a bundle cache is registered the game plays the
    // stages the app ships. A template that cannot be found stays null.
    void LoadAssetBundle(std::int32_t backgroundId, std::int32_t levelId, bool loadFromLocal);
    // The level template's items in their authored order; empty without a level layout.
    const LevelLayout::ItemList& GetPuzzleTargetList() const;

    const std::shared_ptr<const StagePrefab>& LevelPrefab() const { return _levelPrefab; }
    const std::shared_ptr<const StagePrefab>& BackgroundPrefab() const { return _backgroundPrefab; }
    void SetLevelPrefab(std::shared_ptr<const StagePrefab> prefab);
    void SetBackgroundPrefab(std::shared_ptr<const StagePrefab> prefab) {
        _backgroundPrefab = std::move(prefab);
    }

    // Gives back every hold this game took; the bundles stay in memory until the cache lets them go.
    void Dispose();

    // The bundles held, by name, in the order they were taken.
    std::vector<std::string> UsingAssetBundleNames() const;

    static constexpr const char* LocalFolder = "Tutorial";
    static std::string BackgroundName(std::int32_t backgroundId);
    static std::string LevelName(std::int32_t backgroundId, std::int32_t levelId);

private:
    engine::OrderedMap<std::string, std::function<void()>> _usingAssetBundles;
    std::shared_ptr<const StagePrefab> _levelPrefab;
    std::shared_ptr<const StagePrefab> _backgroundPrefab;
    const LevelLayout* _levelLayout = nullptr;
};
