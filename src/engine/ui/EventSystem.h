#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/PointerEventData.h"

namespace engine {

class Camera;
class Canvas;
class GameObject;
class Graphic;
class ICanvasRaycastFilter;
class RectTransform;

// One element under a screen point, valid only within the call that found it.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    // The canvas whose layer and order the element draws with.
    Canvas* canvas = nullptr;
    Camera* eventCamera = nullptr;
    int32_t sortingLayer = 0;
    int32_t sortingOrder = 0;
    // Place in drawing order over all canvases: later draws on top.
    int64_t drawIndex = 0;
};

// Routes pointer input to UI elements. Each frame's input phase reads the touches (or, when no finger is
// down, the left mouse button) and raycasts every canvas for the topmost element under the pointer that
// catches raycasts: overlay canvases over camera canvases, then by camera depth, sorting layer, sorting
// order, and finally drawing order in the hierarchy (later is on top).
//
// The raycast tests only the graphics that catch raycasts (Graphic::Receivers, kept as graphics are enabled,
// disabled and switched to catch or not), each on the way from its root canvas down to it, carrying the
// pointer's ray into each element's local space and entering an element shared by several of them once;
// the other elements of the canvases and the objects under no canvas are never visited. An element is hit
// when the ray meets its rectangle, its first enabled graphic catches raycasts, no canvas group above lets
// rays through and every raycast filter on the way down accepts the point. Hits that tie on everything
// else are ordered by their places in the hierarchy, the order a walk of the trees would meet them in.
//
// A press goes to the first object at or above the hit element that handles pointer down (or else click);
// the first object that handles drag gets the potential drag. A drag begins once the pointer has moved
// PixelDragThreshold pixels from the press point. On release: pointer up, then click when released over
// the pressed object (also after a drag of that same object), then end drag. A drag of another object
// than the pressed one releases the press with a pointer up and no click.
//
// The most recently enabled event system is the current one; without one no pointer events are sent.
class EventSystem final : public Component {
public:
    static EventSystem* Current();

    int32_t PixelDragThreshold() const { return _dragThreshold; }
    void SetPixelDragThreshold(int32_t pixels) { _dragThreshold = pixels < 0 ? 0 : pixels; }

    // The topmost element under the point; gameObject is null when nothing is hit.
    RaycastResult Raycast(Vector2 screenPoint);
    // Every element under the point, topmost first.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out);

    // The pointer's record while it is pressed or tracked, else null.
    const PointerEventData* GetPointerData(int32_t pointerId) const;

    // Sends an event to the handlers of type H on the object; false when it has none active.
    template <class H>
    static bool Execute(GameObject* target, PointerEventData& data, void (H::*handler)(PointerEventData&));
    // The first object at or above target with an active H handler.
    template <class H>
    static GameObject* GetEventHandler(GameObject* target);

    // Installs the pointer routing in the frame loop's input phase (once per process).
    static void EnsureInstalled();
    // One frame of routing; the input phase calls it on the current event system.
    void Process();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // What the way down from a root canvas carries into an element's children.
    struct WalkState {
        Canvas* canvas = nullptr;
        Camera* camera = nullptr;
        int32_t layer = 0;
        int32_t order = 0;
        // A canvas group above lets rays through.
        bool passThrough = false;
        // The pointer's ray in the element's space.
        Vector3 origin;
        Vector3 direction;
        // The element's rectangle size (zero without a rectangle).
        Vector2 parentSize;
        // The raycast filters that apply below, as a run of _filters.
        size_t filterBegin = 0;
        size_t filterEnd = 0;
    };
    // An element the raycast has entered: the state it carries down, its rectangle and its size.
    struct Node {
        const GameObject* object = nullptr;
        WalkState state;
        RectTransform* rect = nullptr;
        Vector2 size;
    };
    // A canvas the raycast enters from above: enabled, in an active object, no enabled canvas above it.
    struct RootCanvas {
        Canvas* canvas = nullptr;
        Camera* camera = nullptr;
        // The pointer's ray in the canvas's space.
        Vector3 origin;
        Vector3 direction;
        // What the objects above the canvas carry into it: whether a group lets rays through, and the size of
        // the rectangle it lies in.
        bool passThrough = false;
        Vector2 parentSize;
        // Laid over the screen and its ray found, which is done once a receiver under it is tested.
        bool prepared = false;
    };
    void ProcessPointers();
    // One finger or the mouse: its press or release, then its drag while it stays down.
    void ProcessPointer(int32_t pointerId, Vector2 position, bool pressed, bool released);
    void CollectHits(Vector2 screenPoint);
    void CollectRoots();
    void Prepare(RootCanvas& root);
    // Tests one receiver from its root canvas down; adds a hit when the pointer lands on it.
    void Test(Graphic& graphic);
    // Enters one element below its parent's state: appends its node.
    void Enter(GameObject& object, const WalkState& parent);
    void OrderTiedHits();
    void ProcessPress(PointerEventData& data, bool pressed, bool released);
    void ProcessDrag(PointerEventData& data);
    void Track(PointerEventData& data, Vector2 position, bool pressed);

    int32_t _dragThreshold = 10;
    std::map<int32_t, PointerEventData> _pointers;
    std::vector<RaycastResult> _hits;
    // Buffers of one raycast, kept to be reused: the elements entered, each entered once however many
    // graphics lie below it, and the runs of filters they carry.
    std::vector<Node> _nodes;
    std::vector<const ICanvasRaycastFilter*> _filters;
    std::vector<RootCanvas> _roots;
    std::vector<Transform*> _chain;
    std::vector<std::vector<size_t>> _paths;
    std::vector<size_t> _order;
    Vector2 _screenPoint;
    // Pointer records are kept while a handler disables this system mid-frame, and dropped after.
    bool _processing = false;
    bool _dropPointers = false;
};

namespace detail {
// The component as the handler interface H, or null. A handler interface is no Component, so the answer
// is a cross-cast, which compares type names on its way through the bases; the handler's place within a
// component is the same for every component of one type, so it is asked once per type (and thread) and
// remembered in a small direct-mapped table, as IsA remembers its answers.
template <class H>
H* HandlerOf(Component& c) {
    struct Slot {
        const std::type_info* type = nullptr;
        bool is = false;
        std::ptrdiff_t offset = 0;
    };
    thread_local std::array<Slot, 32> slots;
    const std::type_info* type = &typeid(c);
    Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) & (slots.size() - 1)];
    if (slot.type != type) {
        H* handler = dynamic_cast<H*>(&c);
        slot = {type, handler != nullptr,
                handler ? reinterpret_cast<char*>(handler) - reinterpret_cast<char*>(&c) : 0};
        return handler;
    }
    return slot.is ? reinterpret_cast<H*>(reinterpret_cast<char*>(&c) + slot.offset) : nullptr;
}
}  // namespace detail

template <class H>
bool EventSystem::Execute(GameObject* target, PointerEventData& data, void (H::*handler)(PointerEventData&)) {
    if (!target) return false;
    bool handled = false;
    // A handler may add components; those added now get the next event, not this one.
    size_t count = target->ComponentCount();
    for (size_t i = 0; i < count && i < target->ComponentCount(); ++i) {
        Component& c = target->ComponentAt(i);
        H* h = c.IsActiveAndEnabled() ? detail::HandlerOf<H>(c) : nullptr;
        if (!h) continue;
        handled = true;
        try {
            (h->*handler)(data);
        } catch (...) {
            Engine::Instance().ReportException(std::current_exception());
        }
    }
    return handled;
}

template <class H>
GameObject* EventSystem::GetEventHandler(GameObject* target) {
    for (GameObject* go = target; go;) {
        for (size_t i = 0; i < go->ComponentCount(); ++i) {
            Component& c = go->ComponentAt(i);
            if (c.IsActiveAndEnabled() && detail::IsA<H>(c)) return go;
        }
        Transform* parent = go->GetTransform().Parent();
        go = parent ? &parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

}  // namespace engine
