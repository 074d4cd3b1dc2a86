// Stage templates written as data (the JSON tree of a stage's background or level, as the tutorial's
// stages ship), read with their pictures' sizes from the shipped folder, copied for the scene, and a tap
// looked up in the level's items.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "FuzzSetup.h"
#include "puzzle/LevelLayout.h"
#include "puzzle/PuzzleAssetBundle.h"
#include "puzzle/StageTemplate.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    const auto prefab = StageTemplate::FromJson("Level1-1", json, PuzzleAssetBundle::LocalFolder);
    if (!prefab) return 0;
    const auto copy = prefab->Instantiate();
    if (!copy) return 0;
    if (const LevelLayout* layout = copy->GetComponent<LevelLayout>()) {
        std::vector<std::int32_t> hits;
        layout->CollectHitItems({0.5f, -0.25f}, hits);
    }
    return 0;
}
