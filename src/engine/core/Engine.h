#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class GameObject;
class Transform;

// Whether a phase handler survives Engine::Reset. Modules that live for the process (task scheduler,
// tweens, input) register persistent handlers once; handlers added by a test go with the next reset.
enum class HandlerScope { UntilReset, Persistent };

// The process-wide world and its frame loop. Main thread only.
class Engine {
public:
    using PhaseHandlerId = uint64_t;
    using ExceptionHandler = std::function<void(std::exception_ptr)>;

    static Engine& Instance();

    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Runs one frame: every phase of FramePhase in order.
    void Frame();
    bool InFrame() const { return _inFrame; }
    // The phase running now; meaningful only InFrame().
    FramePhase CurrentPhase() const { return _phase; }

    // Handlers run after the engine's own work of the phase, in the order added; a handler added while its
    // phase runs first runs in the next frame. FixedUpdate handlers run once per fixed step.
    PhaseHandlerId AddPhaseHandler(FramePhase phase, std::function<void()> handler,
                                   HandlerScope scope = HandlerScope::UntilReset);
    void RemovePhaseHandler(PhaseHandlerId id);

    // Sets the step of a system, which runs in its phase at the system's place in FrameSystem, before
    // the added handlers. Installed for the process: Reset keeps it. A second install replaces the step;
    // the one replaced is returned (empty at the first install).
    std::function<void()> InstallSystem(FrameSystem system, std::function<void()> step);
    bool HasSystem(FrameSystem system) const {
        return static_cast<bool>(_systems[static_cast<size_t>(system)]);
    }

    // Destroys every object (their hooks run), runs the reset hooks, then clears templates, scenes,
    // handlers added until reset, pending work and time (back to the real clock and frame 0).
    void Reset();
    // Runs on every later Reset, in the order added, after the objects are gone; for modules that keep
    // state of their own. Reset hooks are never cleared.
    uint64_t AddResetHook(std::function<void()> hook);
    void RemoveResetHook(uint64_t id);

    // Exceptions thrown by hooks, handlers and completion callbacks land here; the frame goes on.
    // The default handler writes them to stderr.
    void SetExceptionHandler(ExceptionHandler handler);
    void ReportException(std::exception_ptr error);

    Time& GetTime() { return _time; }
    TemplateRegistry& GetTemplates() { return _templates; }
    SceneManager& GetScenes() { return _scenes; }

    // A new live object under parent, or a root of the active scene.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Attaches a detached tree under parent (or as a root of the active scene) keeping its local values,
    // and wakes it when it is active in a loaded scene.
    GameObject& Instantiate(std::unique_ptr<GameObject> tree, Transform* parent = nullptr);
    // Builds a template; null for an unknown name.
    GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);
    // The root's T of a template instance; null for an unknown name or when the root has no T.
    template <class T>
    T* Instantiate(const std::string& templateName, Transform* parent = nullptr);

    // Deferred to the destroy phase of this frame. Destroying a transform is refused.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object) { _scenes.DontDestroyOnLoad(object); }

private:
    friend class Component;
    friend class GameObject;
    friend class SceneManager;
    friend class Transform;

    struct Handler {
        PhaseHandlerId id = 0;
        std::function<void()> fn;
        HandlerScope scope = HandlerScope::UntilReset;
        bool removed = false;
    };

    Engine();
    ~Engine();

    void RunHandlers(FramePhase phase);
    void RunFixedSteps();
    void RunStarts();
    template <class Hook>
    void RunComponents(int phase, Hook hook);
    void RunDestroys();

    // Brings every component of the object in line with its state: wakes, enables or disables.
    void SyncComponents(GameObject& object);
    void SyncTree(GameObject& root);
    void QueueStart(Component& component);
    void AddRunning(Component& component);
    void RemoveRunning(Component& component);
    void CompactRunning();

    // Runs OnDisable then OnDestroy over the tree, then marks it destroyed; the caller frees it.
    void TearDown(GameObject& root);
    void TearDown(Component& component);
    // Removes a torn-down root or child from its owner and frees it.
    void Free(GameObject& object);

    template <class F>
    void Guard(F&& f) {
        try {
            f();
        } catch (...) {
            ReportException(std::current_exception());
        }
    }

    Time _time;
    TemplateRegistry _templates;
    SceneManager _scenes;
    bool _inFrame = false;
    FramePhase _phase = FramePhase::FixedUpdate;

    // A deque, so that a handler that adds another is not moved while it runs.
    std::array<std::function<void()>, kFrameSystemCount> _systems;
    std::array<std::deque<Handler>, kFramePhaseCount> _handlers;
    std::array<bool, kFramePhaseCount> _handlersDirty{};
    PhaseHandlerId _nextHandlerId = 1;
    std::vector<std::pair<uint64_t, std::function<void()>>> _resetHooks;
    ExceptionHandler _exceptionHandler;

    // For each per-frame phase, the components that are started, enabled and active and whose type
    // overrides that phase, in the order they started running; removed ones leave a null until compaction.
    std::array<std::vector<Component*>, Component::kRunPhaseCount> _running;
    bool _runningDirty = false;
    int _iteratingRunning = 0;
    std::vector<Ref<Component>> _startQueue;
    std::vector<Ref<Component>> _startBatch;
    std::vector<Ref<Object>> _destroyQueue;
    std::vector<Ref<Object>> _destroyBatch;
};

template <class T>
T* Engine::Instantiate(const std::string& templateName, Transform* parent) {
    GameObject* root = Instantiate(templateName, parent);
    return root ? root->template GetComponent<T>() : nullptr;
}

}  // namespace engine
