#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace engine {

class Engine;
class GameObject;

// Scenes registered by name as builders, the active scene, the scene of kept objects, and single-mode
// loads. A load takes effect in the scene-load phase at the end of the frame in which it was asked for:
// every object of the active scene is destroyed (hooks run), the builder makes the new scene's objects,
// and they all wake once it returns; kept objects are untouched. A load asked for while loads are being
// carried out waits for the next frame.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void Register(const std::string& name, Builder builder);
    bool Contains(const std::string& name) const { return _builders.contains(name); }

    // False, and nothing happens, for an unknown name.
    bool LoadScene(const std::string& name);
    // Null for an unknown name. Completes after the new scene's objects have woken.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    Scene& ActiveScene() const { return *_active; }
    const std::string& ActiveSceneName() const { return _active->Name(); }
    // Holds the objects kept across loads.
    Scene& KeptScene() const { return *_kept; }

    // Moves a root object (a child is first made a root, keeping its world position) into the kept scene.
    void DontDestroyOnLoad(GameObject& object);

    bool HasPendingLoad() const { return !_pending.empty(); }

private:
    friend class Engine;

    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;
    };

    void RunPendingLoads();
    void Load(const PendingLoad& load);
    void Reset();

    Engine& _engine;
    std::unordered_map<std::string, Builder> _builders;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _kept;
    std::vector<PendingLoad> _pending;
    std::vector<PendingLoad> _running;
};

}  // namespace engine
