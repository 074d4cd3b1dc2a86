/*
 * Builds the template's tree first and then hands its ownership to the engine under this object's
 * transform; the kept Ref blocks a second build.
 */
#include "assets/PrefabLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void PrefabLoader::Start() {
    if (_instantiateAtStart) InstantiatePrefab();
}

void PrefabLoader::InstantiatePrefab() {
    if (!_prefab || _instance) return;
    std::unique_ptr<engine::GameObject> tree = _prefab();
    if (!tree) return;
    _instance = &engine::Engine::Instance().Instantiate(std::move(tree), &GetGameObject().GetTransform());
}
