/*
 * Drives the frame loop and the lifecycle of objects and components. Frame walks the phases in a
 * fixed order, and in each phase the component hooks, if it has any, run before the installed
 * systems, and those before the added handlers. SyncComponents compares what a component should be
 * with the hooks it has already had and queues new ones for Start; once started, a component sits
 * in the running lists that the per-frame passes read. Hooks may change objects while these lists
 * are being walked, so starts, destroys and list clean-up are deferred through queues, null slots
 * and flags.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/HierarchyRevision.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/MainThreadDispatcher.h"

namespace engine {

namespace {

// The default exception handler. The error must not be null, which ReportException checks first;
// rethrowing it is the way to reach its type and message.
void WriteToStderr(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "engine: unhandled exception: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "engine: unhandled exception of unknown type\n");
    }
}

// The systems of each phase: FrameSystem lists them phase by phase, so each phase has one run of them.
constexpr std::array<std::pair<size_t, size_t>, kFramePhaseCount> SystemsOfPhase() {
    // Each range is half open, and a phase without systems keeps {0, 0}. If systems 0 and 1 belong
    // to one phase and 2 to the next, the ranges become {0, 2} and {2, 3}.
    std::array<std::pair<size_t, size_t>, kFramePhaseCount> ranges{};
    for (size_t s = 0; s < kFrameSystemCount; ++s) {
        auto& range = ranges[static_cast<size_t>(PhaseOf(static_cast<FrameSystem>(s)))];
        if (range.first == range.second) range.first = s;
        range.second = s + 1;
    }
    return ranges;
}

// Catches a phase whose systems are split up: with systems 0 and 2 in one phase and 1 in another,
// the first range becomes {0, 3}, takes in system 1, and the inner loop returns false.
constexpr bool SystemsArePhaseByPhase() {
    constexpr auto ranges = SystemsOfPhase();
    for (size_t s = 0; s < kFrameSystemCount; ++s) {
        auto range = ranges[static_cast<size_t>(PhaseOf(static_cast<FrameSystem>(s)))];
        if (s < range.first || s >= range.second) return false;
        for (size_t t = range.first; t < range.second; ++t) {
            if (PhaseOf(static_cast<FrameSystem>(t)) != PhaseOf(static_cast<FrameSystem>(s))) return false;
        }
    }
    return true;
}
static_assert(SystemsArePhaseByPhase(), "FrameSystem lists the systems of one phase together");

constexpr auto kSystemsOfPhase = SystemsOfPhase();

}  // namespace

Engine& Engine::Instance() {
    // Built on first use and destroyed at exit, after any static whose construction finished
    // later, so nothing run by the destructor may rely on such statics.
    static Engine instance;
    return instance;
}

Engine::Engine() : _scenes(*this), _exceptionHandler(WriteToStderr) {
    // Work that other threads hand to the main thread runs where tasks resume.
    InstallSystem(FrameSystem::MainThreadWork, [] { MainThreadDispatcher::Drain(); });
}

Engine::~Engine() {
    // Objects go first: their components unregister from the lists below.
    _scenes._active.reset();
    _scenes._kept.reset();
}

void Engine::SetExceptionHandler(ExceptionHandler handler) {
    // An empty handler brings back the default, so _exceptionHandler can always be called.
    _exceptionHandler = handler ? std::move(handler) : ExceptionHandler(WriteToStderr);
}

void Engine::ReportException(std::exception_ptr error) {
    if (!error) return;
    try {
        _exceptionHandler(error);
    } catch (...) {
        // This writes what the handler threw, which is the original error only if the handler
        // rethrew it. Nothing the handler throws reaches the caller.
        WriteToStderr(std::current_exception());
    }
}

// --- phases ---

Engine::PhaseHandlerId Engine::AddPhaseHandler(FramePhase phase, std::function<void()> handler,
                                               HandlerScope scope) {
    if (!handler) throw std::invalid_argument("empty phase handler");
    // Reset hooks draw from the same counter, so a handler and a hook never share an id.
    PhaseHandlerId id = _nextHandlerId++;
    _handlers[static_cast<size_t>(phase)].push_back(Handler{id, std::move(handler), scope, false});
    return id;
}

// An unknown or already removed id does nothing. The flag stops the handler from being called at
// once; the entry itself goes at the next RunHandlers of its phase, or at Reset.
void Engine::RemovePhaseHandler(PhaseHandlerId id) {
    for (size_t p = 0; p < kFramePhaseCount; ++p) {
        for (auto& h : _handlers[p]) {
            if (h.id == id && !h.removed) {
                // Removed later, so that a handler removing itself is not freed while it runs.
                h.removed = true;
                _handlersDirty[p] = true;
                return;
            }
        }
    }
}

std::function<void()> Engine::InstallSystem(FrameSystem system, std::function<void()> step) {
    if (!step) throw std::invalid_argument("empty system step");
    // Each system holds one step. The previous one, empty the first time, goes back to the caller,
    // who can wrap it or put it back later.
    return std::exchange(_systems[static_cast<size_t>(system)], std::move(step));
}

void Engine::RunHandlers(FramePhase phase) {
    size_t p = static_cast<size_t>(phase);
    const auto [first, last] = kSystemsOfPhase[p];
    for (size_t s = first; s < last; ++s) {
        if (_systems[s]) Guard(_systems[s]);
    }
    auto& list = _handlers[p];
    // Removed entries are erased here, before the loop, because erasing inside it would shift
    // handlers that are still to run.
    if (_handlersDirty[p]) {
        std::erase_if(list, [](const Handler& h) { return h.removed; });
        _handlersDirty[p] = false;
    }
    // The count is taken once, so a handler added during the pass first runs in the next pass of
    // this phase.
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Handler& h = list[i];
        if (!h.removed) Guard(h.fn);
    }
}

void Engine::Frame() {
    if (_inFrame) throw std::logic_error("Frame() called from inside a frame");
    _inFrame = true;
    // Clears the flag on every way out, exceptions included; otherwise one failed frame would make
    // each later Frame() and Reset() throw.
    struct EndFrame {
        bool& flag;
        ~EndFrame() { flag = false; }
    } endFrame{_inFrame};

    _time.BeginFrame();
    _phase = FramePhase::FixedUpdate;
    RunFixedSteps();
    _phase = FramePhase::FirstFrame;
    // Starts come after the fixed steps and before Update, so a component started here gets its
    // first Update and LateUpdate in this frame but its first FixedUpdate in the next one at the
    // earliest.
    RunStarts();
    RunHandlers(_phase);
    _phase = FramePhase::Input;
    RunHandlers(_phase);
    _phase = FramePhase::Update;
    RunComponents(Component::kRunUpdate, [](Component& c) { c.Update(); });
    RunHandlers(_phase);
    _phase = FramePhase::Tasks;
    RunHandlers(_phase);
    _phase = FramePhase::LateUpdate;
    RunComponents(Component::kRunLateUpdate, [](Component& c) { c.LateUpdate(); });
    RunHandlers(_phase);
    _phase = FramePhase::Animation;
    RunHandlers(_phase);
    _phase = FramePhase::EndOfFrame;
    RunHandlers(_phase);
    _phase = FramePhase::Destroy;
    // Destroys run after the other hooks of the frame, so an object destroyed in Update still gets
    // its LateUpdate if it stays enabled.
    RunDestroys();
    RunHandlers(_phase);
    _phase = FramePhase::SceneLoad;
    // Loads come after this frame's starts, so components woken by them wait for the next frame to
    // start.
    _scenes.RunPendingLoads();
    RunHandlers(_phase);
}

void Engine::RunFixedSteps() {
    // The body may run several times in a frame or not at all, as the clock decides, and each step
    // runs the components first and then the phase's systems and handlers.
    while (_time.BeginFixedStep()) {
        RunComponents(Component::kRunFixedUpdate, [](Component& c) { c.FixedUpdate(); });
        RunHandlers(FramePhase::FixedUpdate);
        _time.EndFixedStep();
    }
}

void Engine::RunStarts() {
    // Components woken while the batch runs wait for the next frame.
    std::swap(_startQueue, _startBatch);
    for (auto& ref : _startBatch) {
        Component* c = ref.Get();
        if (!c) continue;
        // Cleared even when the component is skipped below: one disabled while it waited must be
        // able to queue again when it is next enabled.
        c->_startQueued = false;
        if (c->_started || !c->_enableCalled || c->_tornDown) continue;
        c->_started = true;
        Guard([c] { c->Start(); });
        // Start may have disabled its own component, which must then stay out of the running lists
        // until it is enabled again.
        if (c->_enableCalled && !c->_isRunning) AddRunning(*c);
    }
    _startBatch.clear();
}

template <class Hook>
void Engine::RunComponents(int phase, Hook hook) {
    CompactRunning();
    ++_iteratingRunning;
    // Components that start running during the pass join from the next one.
    const std::vector<Component*>& running = _running[static_cast<size_t>(phase)];
    // Indexing with a fixed count stays valid when a hook makes the vector grow. If A in [A, B, C]
    // disables and re-enables C, the list becomes [A, B, null, C]; the pass stops after slot 2, so
    // C misses this pass and returns in the next.
    size_t count = running.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = running[i];
        if (c) Guard([&] { hook(*c); });
    }
    --_iteratingRunning;
}

void Engine::QueueStart(Component& c) {
    if (c._startQueued) return;
    c._startQueued = true;
    _startQueue.emplace_back(&c);
}

void Engine::AddRunning(Component& c) {
    if (c._isRunning) return;
    c._isRunning = true;
    for (size_t p = 0; p < _running.size(); ++p) {
        // A component that overrides no phase is marked as running but takes no slot.
        if ((c._phases & (1u << p)) == 0) continue;
        c._runIndex[p] = static_cast<int64_t>(_running[p].size());
        _running[p].push_back(&c);
    }
}

void Engine::RemoveRunning(Component& c) {
    if (!c._isRunning) return;
    c._isRunning = false;
    for (size_t p = 0; p < _running.size(); ++p) {
        if (c._runIndex[p] < 0) continue;
        // The slot is nulled, not erased, so a pass in progress keeps its place and the _runIndex
        // of the others stays right.
        _running[p][static_cast<size_t>(c._runIndex[p])] = nullptr;
        c._runIndex[p] = -1;
        _runningDirty = true;
    }
}

// Closes the gaps in place, keeping the order: [A, null, C] becomes [A, C] and the index of C goes
// from 2 to 1. It waits while a pass is running, since moving entries would make that pass skip
// some.
void Engine::CompactRunning() {
    if (!_runningDirty || _iteratingRunning > 0) return;
    for (size_t p = 0; p < _running.size(); ++p) {
        std::vector<Component*>& running = _running[p];
        size_t out = 0;
        for (Component* c : running) {
            if (!c) continue;
            c->_runIndex[p] = static_cast<int64_t>(out);
            running[out++] = c;
        }
        running.resize(out);
    }
    _runningDirty = false;
}

// --- lifecycle ---

void Engine::SyncComponents(GameObject& object) {
    // This can be called again from inside the hooks it runs, for instance when one calls
    // SetEnabled. Each flag is therefore set before its hook, so that the inner call does not run
    // the same hook twice.
    if (object._tornDown || !object.IsLive()) return;
    // Hooks may add components; the index loop picks them up (they are usually synced already).
    for (size_t i = 0; i < object._components.size(); ++i) {
        Component* c = object._components[i].get();
        // The transform is skipped, so it gets no Awake or OnEnable here.
        if (c == object._transform || c->_tornDown) continue;
        if (!c->_awoken) {
            if (!object._activeInHierarchy) continue;
            c->_awoken = true;
            Guard([c] { c->Awake(); });
            if (object._tornDown) return;
        }
        // Read after Awake, so a component that disables itself there gets no OnEnable. One that
        // was already disabled still wakes if its object is active.
        bool wanted = object._activeInHierarchy && c->_enabled;
        if (wanted && !c->_enableCalled) {
            c->_enableCalled = true;
            Guard([c] { c->OnEnable(); });
            // OnEnable may have disabled the component again; the inner call has then already run
            // OnDisable, and nothing must be queued.
            if (c->_enableCalled) {
                if (c->_started) {
                    AddRunning(*c);
                } else {
                    QueueStart(*c);
                }
            }
        } else if (!wanted && c->_enableCalled) {
            c->_enableCalled = false;
            RemoveRunning(*c);
            Guard([c] { c->OnDisable(); });
        }
    }
}

void Engine::SyncTree(GameObject& root) {
    // Gathered before any hook runs, so the loop does not walk child lists that hooks may change.
    std::vector<GameObject*> tree;
    root.CollectTree(tree);
    for (GameObject* object : tree) SyncComponents(*object);
}

void Engine::TearDown(GameObject& root) {
    std::vector<GameObject*> tree;
    root.CollectTree(tree);
    // The whole tree is marked before the first hook, so that no hook can wake or enable a
    // component in it through SyncComponents, or queue one of its objects for destruction.
    for (GameObject* o : tree) o->_tornDown = true;
    for (GameObject* o : tree) {
        for (size_t i = 0; i < o->_components.size(); ++i) {
            Component* c = o->_components[i].get();
            if (!c->_enableCalled) continue;
            c->_enableCalled = false;
            RemoveRunning(*c);
            Guard([c] { c->OnDisable(); });
        }
    }
    // A separate pass, so every OnDisable in the tree comes before the first OnDestroy.
    for (GameObject* o : tree) {
        for (size_t i = 0; i < o->_components.size(); ++i) {
            Component* c = o->_components[i].get();
            if (c->_tornDown) continue;
            c->_tornDown = true;
            // A component that never woke gets no OnDestroy.
            if (c->_awoken) Guard([c] { c->OnDestroy(); });
        }
    }
    for (GameObject* o : tree) {
        for (auto& c : o->_components) c->MarkDestroyed();
        o->MarkDestroyed();
    }
}

void Engine::TearDown(Component& c) {
    if (c._enableCalled) {
        c._enableCalled = false;
        RemoveRunning(c);
        Guard([&c] { c.OnDisable(); });
    }
    c._tornDown = true;
    if (c._awoken) Guard([&c] { c.OnDestroy(); });
    c.MarkDestroyed();
}

void Engine::Free(GameObject& object) {
    auto* owner = object._transform->Siblings();
    if (!owner) return;
    auto it = std::find_if(owner->begin(), owner->end(), [&](const auto& p) { return p.get() == &object; });
    // Erasing the owning pointer deletes the object, so the reference is dead afterwards.
    if (it != owner->end()) owner->erase(it);
}

void Engine::Destroy(GameObject& object) {
    if (object._destroyRequested || object._tornDown) return;
    if (!object._scene) throw std::logic_error("a detached object is freed by its owner, not destroyed");
    // Only a request: the object goes on working until RunDestroys, and asking again changes
    // nothing.
    object._destroyRequested = true;
    _destroyQueue.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
    if (&component == component._gameObject->_transform) {
        throw std::logic_error("a transform goes only with its object");
    }
    if (component._destroyRequested || component._tornDown) return;
    component._destroyRequested = true;
    _destroyQueue.emplace_back(&component);
}

void Engine::RunDestroys() {
    // Destroys asked for by destroy hooks are carried out in the same phase.
    while (!_destroyQueue.empty()) {
        // The swap lets hooks add to _destroyQueue while the batch is being walked; the outer loop
        // then takes what they added.
        std::swap(_destroyQueue, _destroyBatch);
        for (auto& ref : _destroyBatch) {
            Object* target = ref.Get();
            // If a parent and its child are both queued, freeing the parent takes the child too,
            // and the child's entry must be skipped.
            if (!target) continue;
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                if (object->_tornDown) continue;
                TearDown(*object);
                Free(*object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                if (component->_tornDown) continue;
                TearDown(*component);
                auto& list = component->_gameObject->_components;
                auto it = std::find_if(list.begin(), list.end(),
                                       [&](const auto& p) { return p.get() == component; });
                if (it != list.end()) list.erase(it);
            }
        }
        _destroyBatch.clear();
    }
}

// --- objects ---

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    return Instantiate(std::make_unique<GameObject>(std::move(name)), parent);
}

GameObject& Engine::Instantiate(std::unique_ptr<GameObject> tree, Transform* parent) {
    if (!tree) throw std::invalid_argument("nothing to instantiate");
    if (tree->_parent || tree->_scene) throw std::logic_error("only a detached tree can be instantiated");
    // Taken before the pointer is moved; the object itself stays where it is.
    GameObject& object = *tree;
    HierarchyRevision::Bump();
    if (parent) {
        GameObject& owner = parent->GetGameObject();
        object._parent = &owner;
        owner._children.push_back(std::move(tree));
        parent->ForgetMarkedSubtree();
        object.SetSceneRecursive(owner._scene);
    } else {
        Scene& scene = _scenes.ActiveScene();
        scene._roots.push_back(std::move(tree));
        object.SetSceneRecursive(&scene);
    }
    std::vector<GameObject*> changed;
    object.RefreshActive(changed);
    object._transform->Stamp();
    object._transform->MarkChanged();
    // Hooks run last, when the tree already has its owner, scene and active state, so Awake can
    // use all of them.
    if (object.IsLive()) SyncTree(object);
    return object;
}

GameObject* Engine::Instantiate(const std::string& templateName, Transform* parent) {
    auto tree = _templates.Build(templateName);
    // A template that cannot be built gives null here, whereas the overload below throws on a null
    // tree.
    if (!tree) return nullptr;
    return &Instantiate(std::move(tree), parent);
}

// --- reset ---

uint64_t Engine::AddResetHook(std::function<void()> hook) {
    if (!hook) throw std::invalid_argument("empty reset hook");
    uint64_t id = _nextHandlerId++;
    _resetHooks.emplace_back(id, std::move(hook));
    return id;
}

void Engine::RemoveResetHook(uint64_t id) {
    std::erase_if(_resetHooks, [id](const auto& hook) { return hook.first == id; });
}

void Engine::Reset() {
    if (_inFrame) throw std::logic_error("Reset() called from inside a frame");
    for (Scene* scene : {_scenes._active.get(), _scenes._kept.get()}) {
        // The roots are copied as refs because teardown hooks may change the scene's list, and
        // each is checked again before use.
        std::vector<Ref<GameObject>> roots;
        for (auto& root : scene->_roots) roots.emplace_back(root.get());
        for (auto& root : roots) {
            if (GameObject* object = root.Get(); object && !object->_tornDown) TearDown(*object);
        }
    }
    _scenes.Reset();
    // Copied: a hook may add or remove hooks.
    auto hooks = _resetHooks;
    for (auto& [id, hook] : hooks) Guard(hook);
    _templates.Clear();
    // Persistent handlers and installed systems stay in place across a reset.
    for (size_t p = 0; p < kFramePhaseCount; ++p) {
        std::erase_if(_handlers[p],
                      [](const Handler& h) { return h.removed || h.scope == HandlerScope::UntilReset; });
        _handlersDirty[p] = false;
    }
    // Whatever the teardown and the reset hooks queued is dropped here, not carried into the next
    // frame.
    _startQueue.clear();
    _startBatch.clear();
    _destroyQueue.clear();
    _destroyBatch.clear();
    CompactRunning();
    _time.Reset();
    // A handler given to SetExceptionHandler lasts only until the next reset.
    _exceptionHandler = WriteToStderr;
}

}  // namespace engine
