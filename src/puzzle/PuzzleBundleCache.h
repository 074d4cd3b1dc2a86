#pragma once

#include <functional>
#include <memory>
#include <string>

#include "puzzle/PuzzleServices.h"

// The stage bundles from the app's bundle cache: a hold is a shared reference on the loaded bundle, and a
// template builds against its bundle and the bundles that bundle depends on.
class PuzzleBundleCache final : public puzzle::IPuzzleBundles {
public:
    std::function<void()> Retain(const AssetBundleInfo& bundle) override;
    std::shared_ptr<const StagePrefab> LoadTemplate(const std::string& bundleName,
                                                    const std::string& templateName) override;

    // The stage components that bundle templates name ("LevelLayout", "PuzzleItem", "StageBackground",
    // "SpriteMask"), with the fields of the shipped stages.
    static void RegisterTemplateComponents();
    static void UnregisterTemplateComponents();
};
