#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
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
    // Place in drawing order over all the hits (later draws on top), where it decides between hits that
    // tie on all of the above; 0 where it does not.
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
// the other elements of the canvases and the objects under no canvas are never visited. What a raycast
// found of the trees (the root canvases, each receiver's way down, each element's rectangle and the
// components that count) is kept while the hierarchy's revision and the receivers stand, so that the next
// raycast re-reads only positions, sizes and flags. An element is hit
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
    // A component of an element that is something to the raycast besides its rectangle: a canvas, a
    // canvas group, a raycast filter (or several of these).
    struct Part {
        Component* component = nullptr;
        const ICanvasRaycastFilter* filter = nullptr;
        uint8_t kind = 0;
    };
    // What the raycast needs of an element, whatever its components' flags: they are read at each raycast.
    struct Element {
        GameObject* object = nullptr;
        RectTransform* rect = nullptr;
        // Its parts, as a run of Plan::parts.
        size_t firstPart = 0;
        size_t partCount = 0;
    };
    // One receiver's way down as a walk found it: none (it stands for no element, or lies under no root
    // canvas), or `count` elements entered from a root canvas or from an element entered before it.
    struct Way {
        bool none = true;
        // The root canvas, as an index of _roots; none (the largest size_t) when the way starts below the
        // entered node `from`.
        size_t root = 0;
        size_t from = 0;
        size_t count = 0;
    };
    // What the last walk found of the trees, kept while the hierarchy's revision and the receivers stand.
    // The walk enters the elements in the same order every time, so element i is always node i.
    struct Plan {
        bool holds = false;
        uint64_t revision = 0;
        std::vector<Graphic*> receivers;
        std::vector<Element> elements;
        std::vector<Part> parts;
        std::vector<Way> ways;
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
    // Tests one receiver from its root canvas down, finding its way and noting it in the plan; adds a hit
    // when the pointer lands on it.
    void Test(Graphic& graphic);
    // Tests one receiver along the way the plan holds for it.
    void TestAlong(Graphic& graphic, const Way& way);
    // Enters the element the walk meets next below its parent's state: appends its node.
    void Enter(const WalkState& parent);
    // Notes an element's rectangle and parts in the plan, as the element the walk enters next.
    void Note(GameObject& object);
    // The hit test at the receiver's node, then its filters.
    void Hit(Graphic& graphic, size_t at);
    // Whether anything a walk finds has changed since the plan was made.
    bool PlanHolds() const;
    void OrderTiedHits();
    void ProcessPress(PointerEventData& data, bool pressed, bool released);
    void ProcessDrag(PointerEventData& data);
    void Track(PointerEventData& data, Vector2 position, bool pressed);

    int32_t _dragThreshold = 10;
    // The pointers pressed or tracked, by id: a few at most, kept in one buffer so that a tap allocates
    // nothing.
    std::vector<std::pair<int32_t, PointerEventData>> _pointers;
    std::vector<RaycastResult> _hits;
    // Buffers of one raycast, kept to be reused: the elements entered, each entered once however many
    // graphics lie below it, and the runs of filters they carry.
    std::vector<Node> _nodes;
    std::vector<const ICanvasRaycastFilter*> _filters;
    std::vector<RootCanvas> _roots;
    Plan _plan;
    std::vector<Transform*> _chain;
    std::vector<std::vector<size_t>> _paths;
    std::vector<size_t> _order;
    Vector2 _screenPoint;
    // Pointer records are kept while a handler disables this system mid-frame, and dropped after.
    bool _processing = false;
    bool _dropPointers = false;
};

namespace detail {
// Where an interface lies within a component of one type: the same for every component of that type.
struct InterfaceOffset {
    bool is = false;
    std::ptrdiff_t offset = 0;
};

// The component as the interface I (a handler or a raycast filter), or null. An interface is no Component,
// so the answer is a cross-cast, which compares type names on its way through the bases; the interface's
// place within the component is asked once per type (and thread) and remembered, as IsA remembers its
// answers.
template <class I>
I* InterfaceOf(Component& c) {
    thread_local TypeAnswers<InterfaceOffset, 64> answers;
    const InterfaceOffset found = answers.Get(&typeid(c), [&c] {
        I* as = dynamic_cast<I*>(&c);
        return InterfaceOffset{as != nullptr, as ? reinterpret_cast<char*>(as) - reinterpret_cast<char*>(&c) : 0};
    });
    return found.is ? reinterpret_cast<I*>(reinterpret_cast<char*>(&c) + found.offset) : nullptr;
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
        H* h = c.IsActiveAndEnabled() ? detail::InterfaceOf<H>(c) : nullptr;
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
