/*
 * Queues scene loads by name and carries them out later, one after another, on a single active
 * scene. The load calls only append to _pending; RunPendingLoads hands each entry to Load, which
 * tears down the old roots, runs the builder and then syncs the new roots. Objects moved into the
 * second, kept scene are no longer in the active scene's root list, so a load passes them by.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
constexpr const char* kKeptSceneName = "DontDestroyOnLoad";
}

SceneManager::SceneManager(Engine& engine)
    : _engine(engine), _active(std::make_unique<Scene>("")), _kept(std::make_unique<Scene>(kKeptSceneName)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, Builder builder) {
    if (!builder) throw std::invalid_argument("scene '" + name + "' has no builder");
    _builders[name] = std::move(builder);
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!Contains(name)) return false;
    _pending.push_back(PendingLoad{name, nullptr});
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!Contains(name)) return nullptr;
    auto operation = std::make_shared<AsyncOperation>();
    _pending.push_back(PendingLoad{name, operation});
    return operation;
}

void SceneManager::RunPendingLoads() {
    if (_pending.empty()) return;
    // After the swap, a load asked for by a hook or builder goes into the emptied _pending; pushed
    // into the vector being looped over, it could invalidate the loop.
    std::swap(_pending, _running);
    for (const auto& load : _running) Load(load);
    _running.clear();
}

void SceneManager::Load(const PendingLoad& load) {
    auto it = _builders.find(load.name);
    if (it == _builders.end()) return;
    // Copied: a builder may register scenes.
    Builder builder = it->second;

    // Refs are gathered first because a teardown hook may change _roots or destroy a later root,
    // whose Ref then gives null and is skipped.
    std::vector<Ref<GameObject>> roots;
    for (auto& root : _active->_roots) roots.emplace_back(root.get());
    for (auto& root : roots) {
        if (GameObject* object = root.Get(); object && !object->_tornDown) _engine.TearDown(*object);
    }
    // The old scene is freed before the new one is built, so that nothing of it is found during the build.
    _active.reset();
    _active = std::make_unique<Scene>(load.name);
    _active->_loaded = false;
    Scene& scene = *_active;
    _engine.Guard([&] { builder(scene); });
    scene._loaded = true;

    roots.clear();
    for (auto& root : scene._roots) roots.emplace_back(root.get());
    for (auto& root : roots) {
        // A root that an earlier wake destroyed or moved into the kept scene is passed over.
        if (GameObject* object = root.Get(); object && object->_scene == &scene) _engine.SyncTree(*object);
    }
    if (load.operation) load.operation->Complete();
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    if (!object._scene) throw std::logic_error("a detached object cannot be kept");
    if (object._scene == _kept.get()) return;
    // The search below looks only among the scene's roots, so a child has to become one first.
    if (object._parent) object.GetTransform().SetParent(nullptr, true);
    bool wasLive = object.IsLive();
    auto& roots = object._scene->_roots;
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == &object; });
    // Ownership is taken out before the erase, which would otherwise delete the object.
    std::unique_ptr<GameObject> holder = std::move(*it);
    roots.erase(it);
    _kept->_roots.push_back(std::move(holder));
    object.SetSceneRecursive(_kept.get());
    // An object that was not yet live is synced here, as Load's pass visits only the new scene's
    // roots.
    if (!wasLive) _engine.SyncTree(object);
}

void SceneManager::Reset() {
    _active = std::make_unique<Scene>("");
    _kept = std::make_unique<Scene>(kKeptSceneName);
    _builders.clear();
    _pending.clear();
}

}  // namespace engine
