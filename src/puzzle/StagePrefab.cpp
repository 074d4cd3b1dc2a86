#include "puzzle/StagePrefab.h"

#include "puzzle/LevelLayout.h"

std::shared_ptr<const StagePrefab> StagePrefab::Create(std::string name, Builder builder) {
    if (!builder) return nullptr;
    auto root = Finish(builder());
    if (!root) return nullptr;
    return std::shared_ptr<const StagePrefab>(
        new StagePrefab(std::move(name), std::move(builder), std::move(root)));
}

std::unique_ptr<engine::GameObject> StagePrefab::Instantiate() const {
    return Finish(_builder());
}

std::unique_ptr<engine::GameObject> StagePrefab::Finish(std::unique_ptr<engine::GameObject> tree) {
    // A template builds its root's components before its children, so the layout takes its items after.
    if (tree)
        if (auto* layout = tree->GetComponent<LevelLayout>()) layout->CollectTargetItems();
    return tree;
}
