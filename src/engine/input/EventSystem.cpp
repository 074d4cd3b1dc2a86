/*
 * Turns the touches or the mouse state of a frame into press, click and drag callbacks on scene
 * objects. Each frame the phase handler calls Process on the system enabled last, which walks the
 * pointers, updates position and delta, then handles press and release, and then dragging. A press
 * raycasts for the topmost graphic and stores the objects that will get the later events in the
 * pointer's entry, which lives until the release. Callbacks may disable the system midway, so
 * dropping the entries is put off until the walk is over.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/world/Camera.h"

namespace engine {

namespace {

// In the order of enabling; the last one is current, and when it is disabled the one enabled
// before it takes over again.
std::vector<EventSystem*>& EnabledSystems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

// Drawing position in the hierarchy: the scene (kept objects last), then sibling indices from the root.
void HierarchyPath(const GameObject& object, std::vector<int64_t>& path) {
    path.clear();
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        path.push_back(static_cast<int64_t>(t->GetSiblingIndex()));
    }
    const Scene* scene = object.GetScene();
    path.push_back(scene == &Engine::Instance().GetScenes().KeptScene() ? 1 : 0);
    std::reverse(path.begin(), path.end());
}

struct SortKey {
    bool overlay = false;
    float cameraDepth = 0;
    int32_t layer = 0;
    int32_t order = 0;
};

// A hit without an event camera counts as an overlay, which Above places over every hit that has a
// camera.
SortKey KeyOf(const RaycastResult& r) {
    SortKey k;
    k.overlay = r.eventCamera == nullptr;
    k.cameraDepth = r.eventCamera ? r.eventCamera->Depth() : 0;
    k.layer = r.canvas->SortingLayerValue();
    k.order = r.canvas->EffectiveSortingOrder();
    return k;
}

// Whether a draws over b.
bool Above(const RaycastResult& a, const RaycastResult& b, std::vector<int64_t>& pa,
           std::vector<int64_t>& pb) {
    // The first key that differs decides. The hierarchy paths are built only on a full tie, as
    // they walk up to the root; pa and pb are scratch buffers, passed in so that many comparisons
    // share their memory.
    SortKey ka = KeyOf(a), kb = KeyOf(b);
    if (ka.overlay != kb.overlay) return ka.overlay;
    if (ka.cameraDepth != kb.cameraDepth) return ka.cameraDepth > kb.cameraDepth;
    if (ka.layer != kb.layer) return ka.layer > kb.layer;
    if (ka.order != kb.order) return ka.order > kb.order;
    // With a at {0, 2, 1} and b, its parent, at {0, 2}, b's path is the smaller one and a is
    // above.
    HierarchyPath(*a.gameObject, pa);
    HierarchyPath(*b.gameObject, pb);
    // Pre-order: an ancestor draws before its descendants, so a shorter prefix is below.
    return std::lexicographical_compare(pb.begin(), pb.end(), pa.begin(), pa.end());
}

}  // namespace

EventSystem* EventSystem::Current() {
    auto& systems = EnabledSystems();
    return systems.empty() ? nullptr : systems.back();
}

void EventSystem::EnsureInstalled() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Input::EnsureInstalled();
    // The handler looks up the current system anew each frame and captures none, so systems can
    // come and go after this single registration.
    Engine::Instance().AddPhaseHandler(
        FramePhase::Input,
        [] {
            if (EventSystem* system = Current()) system->Process();
        },
        HandlerScope::Persistent);
}

void EventSystem::Awake() {
    EnsureInstalled();
}

void EventSystem::OnEnable() {
    EnabledSystems().push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(EnabledSystems(), this);
    // During Process a callback up the stack may still hold a reference into `_pointers`, so the
    // entries are left for Process to clear.
    if (_processing) {
        _dropPointers = true;
    } else {
        _pointers.clear();
    }
}

const PointerEventData* EventSystem::GetPointerData(int32_t pointerId) const {
    // An entry lasts from the frame of the press until its release has been handled, so a pointer
    // that merely hovers gives null.
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : &it->second;
}

void EventSystem::CollectHits(Vector2 screenPoint) {
    _hits.clear();
    _refreshed.clear();
    for (Graphic* graphic : Graphic::Registered()) {
        if (!graphic->RaycastTarget()) continue;
        Canvas* canvas = graphic->GetCanvas();
        if (!canvas) continue;
        Canvas& root = canvas->RootCanvas();
        // Refreshes a root canvas once per pass, before the first of its graphics is tested,
        // however many graphics share it.
        if (std::find(_refreshed.begin(), _refreshed.end(), &root) == _refreshed.end()) {
            root.Refresh();
            _refreshed.push_back(&root);
        }
        Camera* camera = canvas->EventCamera();
        if (!graphic->Raycast(screenPoint, camera)) continue;
        _hits.push_back({&graphic->GetGameObject(), graphic, canvas, camera});
    }
}

RaycastResult EventSystem::Raycast(Vector2 screenPoint) {
    CollectHits(screenPoint);
    if (_hits.empty()) return {};
    std::vector<int64_t> pa, pb;
    // One pass finds the topmost hit without sorting. On a tie, such as two graphics of one
    // object, the one registered first stays.
    const RaycastResult* best = &_hits[0];
    for (size_t i = 1; i < _hits.size(); ++i) {
        if (Above(_hits[i], *best, pa, pb)) best = &_hits[i];
    }
    return *best;
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) {
    CollectHits(screenPoint);
    std::vector<int64_t> pa, pb;
    // Replaces whatever the caller had in `out`. The result runs from the topmost hit down, with
    // ties in registration order.
    out = _hits;
    std::stable_sort(out.begin(), out.end(),
                     [&](const RaycastResult& a, const RaycastResult& b) { return Above(a, b, pa, pb); });
}

void EventSystem::Track(PointerEventData& data, Vector2 position, bool pressed) {
    // A new entry has no earlier position to measure from, so a press starts with a zero delta,
    // which also keeps ProcessDrag from acting in that frame.
    data.delta = pressed ? Vector2() : position - data.position;
    data.position = position;
}

void EventSystem::Process() {
    _processing = true;
    ProcessPointers();
    _processing = false;
    if (_dropPointers) {
        _dropPointers = false;
        _pointers.clear();
    }
}

void EventSystem::ProcessPointers() {
    const auto& touches = Input::Touches();
    // While there is any touch the mouse is not read at all, so one contact reported as both can't
    // press twice.
    if (!touches.empty()) {
        for (const Touch& touch : touches) {
            bool pressed = touch.phase == TouchPhase::Began;
            bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
            auto it = _pointers.find(touch.fingerId);
            if (it == _pointers.end()) {
                // A finger that went down while no event system listened is not a press of ours.
                if (!pressed) continue;
                it = _pointers.emplace(touch.fingerId, PointerEventData{}).first;
                it->second.pointerId = touch.fingerId;
            }
            PointerEventData& data = it->second;
            Track(data, touch.position, pressed);
            ProcessPress(data, pressed, released);
            if (released) {
                // Erased after the release callbacks, because `data` refers to this entry. A
                // finger's movement in its last frame therefore brings no OnDrag.
                _pointers.erase(touch.fingerId);
            } else {
                ProcessDrag(data);
            }
        }
        return;
    }
    constexpr int32_t id = PointerEventData::kMousePointerId;
    bool pressed = Input::GetMouseButtonDown(0);
    bool released = Input::GetMouseButtonUp(0);
    auto it = _pointers.find(id);
    if (it == _pointers.end()) {
        if (!pressed) return;
        it = _pointers.emplace(id, PointerEventData{}).first;
        it->second.pointerId = id;
    }
    PointerEventData& data = it->second;
    Track(data, Input::MousePosition(), pressed);
    ProcessPress(data, pressed, released);
    if (released) {
        _pointers.erase(id);
    } else {
        ProcessDrag(data);
    }
}

// The mouse can be pressed and released within one frame; both flags are then set and both halves
// run, press first.
void EventSystem::ProcessPress(PointerEventData& data, bool pressed, bool released) {
    if (pressed) {
        data.eligibleForClick = true;
        data.dragging = false;
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        RaycastResult hit = Raycast(data.position);
        data.pointerCurrentRaycast = hit.gameObject;
        data.eventCamera = hit.eventCamera;
        data.pressEventCamera = hit.eventCamera;
        GameObject* target = hit.gameObject;
        GameObject* pressedObject = GetEventHandler<IPointerDownHandler>(target);
        Execute(pressedObject, data, &IPointerDownHandler::OnPointerDown);
        // An object that handles clicks but not presses is still remembered, or the release could
        // not match it for a click.
        if (!pressedObject) pressedObject = GetEventHandler<IPointerClickHandler>(target);
        data.pointerPress = pressedObject;
        data.rawPointerPress = target;
        data.pointerDrag = GetEventHandler<IDragHandler>(target);
        // Comes before any movement is judged, so the handler can clear `useDragThreshold` and
        // have the drag start at the first move.
        Execute(data.pointerDrag.Get(), data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
    if (released) {
        RaycastResult hit = Raycast(data.position);
        data.pointerCurrentRaycast = hit.gameObject;
        data.eventCamera = hit.eventCamera;
        Execute(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
        GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(hit.gameObject);
        // A click needs the release to resolve to the same object as the press, so pressing a
        // button's label and releasing over its icon still counts. The flag is read after
        // OnPointerUp, so that handler can still call the click off.
        if (data.pointerPress && data.pointerPress.Get() == clickTarget && data.eligibleForClick) {
            Execute(clickTarget, data, &IPointerClickHandler::OnPointerClick);
        }
        // Sent only when a drag began, so each OnEndDrag has its OnBeginDrag.
        if (data.pointerDrag && data.dragging) {
            Execute(data.pointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
        }
        data.dragging = false;
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
        data.pointerDrag = nullptr;
    }
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    if (!data.pointerDrag || (data.delta.x == 0 && data.delta.y == 0)) return;
    if (!data.dragging) {
        Vector2 moved = data.position - data.pressPosition;
        float threshold = static_cast<float>(_dragThreshold);
        // Compares squares to save a root: with a threshold of 10, a move of (6, 8) gives 36 + 64
        // = 100 and starts the drag. The distance is taken from the press position, so slow
        // movement adds up over frames.
        if (!data.useDragThreshold || moved.x * moved.x + moved.y * moved.y >= threshold * threshold) {
            Execute(data.pointerDrag.Get(), data, &IBeginDragHandler::OnBeginDrag);
            data.dragging = true;
        }
    }
    if (!data.dragging) return;
    // When another object takes the drag, such as a list around a button, the pressed one gets its
    // OnPointerUp now and loses the click. Clearing `pointerPress` prevents a second one at the
    // release. If one object handles both, its click stays possible.
    if (data.pointerPress != data.pointerDrag) {
        Execute(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    Execute(data.pointerDrag.Get(), data, &IDragHandler::OnDrag);
}

}  // namespace engine
