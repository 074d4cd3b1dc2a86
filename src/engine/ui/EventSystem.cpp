#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyRevision.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"

namespace engine {

namespace {

constexpr size_t kNoRoot = static_cast<size_t>(-1);

std::vector<EventSystem*>& EnabledSystems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

// Whether a draws over b on everything but the hierarchy: 1 above, 0 tied, -1 below.
int Compare(const RaycastResult& a, const RaycastResult& b) {
    bool overlayA = a.eventCamera == nullptr, overlayB = b.eventCamera == nullptr;
    if (overlayA != overlayB) return overlayA ? 1 : -1;
    float depthA = a.eventCamera ? a.eventCamera->Depth() : 0;
    float depthB = b.eventCamera ? b.eventCamera->Depth() : 0;
    if (depthA != depthB) return depthA > depthB ? 1 : -1;
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer ? 1 : -1;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder ? 1 : -1;
    return 0;
}

// Whether a draws over b, once the hits' places in the hierarchy are known.
bool Above(const RaycastResult& a, const RaycastResult& b) {
    const int order = Compare(a, b);
    return order != 0 ? order > 0 : a.drawIndex > b.drawIndex;
}

enum Kind : uint8_t { kRect = 1, kGraphic = 2, kCanvas = 4, kGroup = 8, kFilter = 16 };

// What a component is to the raycast, found once per component type: the walk visits every element of
// every canvas, and asking each component with dynamic_cast would cost more than the rest of the walk.
// The raycast runs on the main thread only.
detail::TypeAnswers<uint8_t, 256> kinds;

inline uint8_t KindOf(const Component& c) {
    return kinds.Get(&typeid(c), [&c] {
        uint8_t k = 0;
        if (dynamic_cast<const RectTransform*>(&c)) k |= kRect;
        if (dynamic_cast<const Graphic*>(&c)) k |= kGraphic;
        if (dynamic_cast<const Canvas*>(&c)) k |= kCanvas;
        if (dynamic_cast<const CanvasGroup*>(&c)) k |= kGroup;
        if (dynamic_cast<const ICanvasRaycastFilter*>(&c)) k |= kFilter;
        return k;
    });
}

// A ray's point and direction expressed in a child's space, from its parent's.
void IntoLocal(const Transform& t, Vector3& point, Vector3& direction) {
    point = point - t.LocalPosition();
    // Most UI elements are neither turned nor scaled; skip those steps for them.
    const Quaternion r = t.LocalRotation();
    if (r != Quaternion::Identity()) {
        const Quaternion back = r.Inverse();
        point = back * point;
        direction = back * direction;
    }
    const Vector3 s = t.LocalScale();
    if (s == Vector3(1, 1, 1)) return;
    const auto divide = [s](Vector3 v) {
        return Vector3{s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
    };
    point = divide(point);
    direction = divide(direction);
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
    Engine::Instance().InstallSystem(FrameSystem::EventSystem, [] {
        if (EventSystem* system = Current()) system->Process();
    });
}

void EventSystem::Awake() {
    EnsureInstalled();
}

void EventSystem::OnEnable() {
    EnabledSystems().push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(EnabledSystems(), this);
    if (_processing) {
        _dropPointers = true;
    } else {
        _pointers.clear();
    }
}

const PointerEventData* EventSystem::GetPointerData(int32_t pointerId) const {
    const auto it = std::find_if(_pointers.begin(), _pointers.end(),
                                 [pointerId](const auto& pointer) { return pointer.first == pointerId; });
    return it == _pointers.end() ? nullptr : &it->second;
}

namespace {

// The place of a live scene object in hierarchy order: its scene (the active one before the kept one),
// then the sibling index of each object from its root down, into `path`. False outside both scenes.
bool HierarchyPath(const GameObject& object, std::vector<size_t>& path) {
    SceneManager& scenes = Engine::Instance().GetScenes();
    const Scene* scene = object.GetScene();
    if (scene != &scenes.ActiveScene() && scene != &scenes.KeptScene()) return false;
    path.clear();
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        path.push_back(t->GetSiblingIndex());
    path.push_back(scene == &scenes.ActiveScene() ? 0 : 1);
    std::reverse(path.begin(), path.end());
    return true;
}

bool InRaycastScene(const GameObject& object) {
    SceneManager& scenes = Engine::Instance().GetScenes();
    const Scene* scene = object.GetScene();
    return scene == &scenes.ActiveScene() || scene == &scenes.KeptScene();
}

// Whether the object or one above it holds an enabled canvas.
bool UnderCanvas(const Transform* t) {
    for (; t; t = t->Parent()) {
        const GameObject& object = t->GetGameObject();
        for (size_t i = 0; i < object.ComponentCount(); ++i) {
            const Component& c = object.ComponentAt(i);
            if ((KindOf(c) & kCanvas) && c.Enabled()) return true;
        }
    }
    return false;
}

// What the objects from the scene's root down to t carry into what lies below them: whether a canvas
// group lets rays through, and the size of the rectangle below them.
void CarryDown(const Transform* t, bool& passThrough, Vector2& size) {
    if (!t) return;
    CarryDown(t->Parent(), passThrough, size);
    const GameObject& object = t->GetGameObject();
    const RectTransform* rect = nullptr;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component& c = object.ComponentAt(i);
        const uint8_t kind = KindOf(c);
        if (kind & kRect) {
            rect = static_cast<const RectTransform*>(&c);
        } else if ((kind & kGroup) && c.Enabled()) {
            const auto& group = static_cast<const CanvasGroup&>(c);
            passThrough = (group.IgnoreParentGroups() ? false : passThrough) || !group.BlocksRaycasts();
        }
    }
    size = rect ? rect->SizeWithin(size) : Vector2();
}

}  // namespace

void EventSystem::CollectRoots() {
    _roots.clear();
    const std::vector<Canvas*>& canvases = Canvas::All();
    for (size_t n = 0; n < canvases.size(); ++n) {
        Canvas* canvas = canvases[n];
        GameObject& object = canvas->GetGameObject();
        if (!canvas->Enabled() || !object.ActiveInHierarchy() || !InRaycastScene(object)) continue;
        if (UnderCanvas(canvas->GetTransform().Parent())) continue;
        RootCanvas root;
        root.canvas = canvas;
        _roots.push_back(root);
    }
}

void EventSystem::Prepare(RootCanvas& root) {
    root.prepared = true;
    CarryDown(root.canvas->GetTransform().Parent(), root.passThrough, root.parentSize);
    // Lay the canvas over the screen, then bring the pointer's ray into its space. A canvas with nothing
    // to hit is left to its own update.
    root.canvas->Refresh();
    root.camera = root.canvas->EventCamera();
    const Ray ray = root.camera ? root.camera->ScreenPointToRay({_screenPoint.x, _screenPoint.y, 0})
                                : Ray{Vector3(_screenPoint.x, _screenPoint.y, -100), Vector3(0, 0, 1)};
    const Transform& t = root.canvas->GetTransform();
    root.origin = t.InverseTransformPoint(ray.origin);
    root.direction = t.InverseTransformPoint(ray.origin + ray.direction) - root.origin;
}

bool EventSystem::PlanHolds() const {
    return _plan.holds && _plan.revision == HierarchyRevision::Current() && _plan.receivers == Graphic::Receivers();
}

void EventSystem::CollectHits(Vector2 screenPoint) {
    _hits.clear();
    _nodes.clear();
    _filters.clear();
    _screenPoint = screenPoint;
    // Read by index: a raycast filter asked on the way could enable or disable a graphic.
    const std::vector<Graphic*>& graphics = Graphic::Receivers();
    size_t next = 0;
    const bool planned = PlanHolds();
    if (planned) {
        for (RootCanvas& root : _roots) root = RootCanvas{.canvas = root.canvas};
        while (next < _plan.ways.size()) {
            TestAlong(*_plan.receivers[next], _plan.ways[next]);
            ++next;
            if (!PlanHolds()) break;
        }
        if (next < _plan.ways.size() || !PlanHolds()) {
            // A filter changed the trees: the receivers after it are walked afresh, from what this raycast
            // has entered so far.
            _plan.holds = false;
            _plan.elements.resize(_nodes.size());
            _plan.ways.resize(next);
        }
    } else {
        CollectRoots();
        _plan.holds = false;
        _plan.revision = HierarchyRevision::Current();
        _plan.receivers = graphics;
        _plan.elements.clear();
        _plan.parts.clear();
        _plan.ways.clear();
    }
    if (!planned || !_plan.holds) {
        for (size_t i = next; i < graphics.size() && !_roots.empty(); ++i) Test(*graphics[i]);
        // A plan made now holds if no filter changed the trees while they were walked.
        if (!planned) _plan.holds = _plan.revision == HierarchyRevision::Current() && _plan.receivers == graphics;
    }
#ifndef NDEBUG
    // A change to the trees that the revision does not count would leave the plan out of date: debug builds
    // walk afresh after each planned raycast and compare.
    if (planned && _plan.holds) {
        const std::vector<RaycastResult> fromPlan = _hits;
        _plan.holds = false;
        CollectHits(screenPoint);
        const auto same = [](const RaycastResult& a, const RaycastResult& b) {
            return a.gameObject == b.gameObject && a.graphic == b.graphic && a.canvas == b.canvas &&
                   a.eventCamera == b.eventCamera && a.sortingLayer == b.sortingLayer &&
                   a.sortingOrder == b.sortingOrder && a.drawIndex == b.drawIndex;
        };
        if (!std::equal(fromPlan.begin(), fromPlan.end(), _hits.begin(), _hits.end(), same))
            throw std::logic_error("the raycast's kept plan of the trees is out of date");
    }
#endif
}

void EventSystem::Note(GameObject& object) {
    Element element;
    element.object = &object;
    element.firstPart = _plan.parts.size();
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        const uint8_t kind = KindOf(c);
        if (kind & kRect) {
            element.rect = static_cast<RectTransform*>(&c);
            continue;
        }
        if (!kind) continue;
        const ICanvasRaycastFilter* filter =
            (kind & kFilter) ? detail::InterfaceOf<ICanvasRaycastFilter>(c) : nullptr;
        _plan.parts.push_back({&c, filter, kind});
    }
    element.partCount = _plan.parts.size() - element.firstPart;
    _plan.elements.push_back(element);
}

void EventSystem::Enter(const WalkState& parent) {
    const Element& element = _plan.elements[_nodes.size()];
    WalkState state = parent;
    if (parent.canvas) {
        const Transform& t = element.object->GetTransform();
        IntoLocal(t, state.origin, state.direction);
    }
    Canvas* canvas = nullptr;
    RectTransform* rect = element.rect;
    const size_t ownFilters = _filters.size();
    // Whether a group on this object itself lets rays through, whatever the groups above say.
    bool ownPassThrough = false;
    for (size_t i = element.firstPart; i < element.firstPart + element.partCount; ++i) {
        const Part& part = _plan.parts[i];
        Component& c = *part.component;
        if (!c.Enabled()) continue;
        const uint8_t kind = part.kind;
        if (kind & kCanvas) canvas = static_cast<Canvas*>(&c);
        if (kind & kGroup) {
            auto& group = static_cast<CanvasGroup&>(c);
            state.passThrough =
                (group.IgnoreParentGroups() ? false : state.passThrough) || !group.BlocksRaycasts();
            ownPassThrough = ownPassThrough || !group.BlocksRaycasts();
        }
        if (kind & kFilter) _filters.push_back(part.filter);
    }
    bool ownFiltersOnly = false;
    if (canvas) {
        if (!state.canvas || canvas->OverrideSorting()) {
            // Groups and filters above a canvas that sorts on its own belong to another drawing.
            state.layer = canvas->SortingLayerValue();
            state.order = canvas->SortingOrder();
            ownFiltersOnly = true;
            if (state.canvas) state.passThrough = ownPassThrough;
        }
        state.canvas = canvas;
    }
    // The filters that apply here and below, as one run of _filters: the parent's, then this object's.
    const size_t end = _filters.size();
    if (ownFiltersOnly) {
        state.filterBegin = ownFilters;
        state.filterEnd = end;
    } else if (end > ownFilters) {
        state.filterBegin = end;
        for (size_t i = parent.filterBegin; i < parent.filterEnd; ++i) {
            const ICanvasRaycastFilter* filter = _filters[i];
            _filters.push_back(filter);
        }
        for (size_t i = ownFilters; i < end; ++i) {
            const ICanvasRaycastFilter* filter = _filters[i];
            _filters.push_back(filter);
        }
        state.filterEnd = _filters.size();
    }
    const Vector2 size = rect ? rect->SizeWithin(state.parentSize) : Vector2();
    state.parentSize = size;
    // Built whole in place: a node made blank and then filled would be written twice.
    _nodes.push_back({element.object, state, rect, size});
}

void EventSystem::Test(Graphic& graphic) {
    _plan.ways.push_back({});
    if (!graphic.RaycastTarget()) return;
    GameObject& object = graphic.GetGameObject();
    // Only the first enabled graphic of an element stands for it.
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component& c = object.ComponentAt(i);
        if ((KindOf(c) & kGraphic) && c.Enabled()) {
            if (&c != &graphic) return;
            break;
        }
    }
    // The way up to an element this raycast has entered already, or else to the root canvas the element
    // lies under; an element under none is never hit.
    _chain.clear();
    RootCanvas* root = nullptr;
    size_t known = _nodes.size();
    for (Transform* t = &object.GetTransform(); t && !root && known == _nodes.size(); t = t->Parent()) {
        const GameObject* up = &t->GetGameObject();
        for (size_t i = 0; i < _nodes.size(); ++i) {
            if (_nodes[i].object == up) known = i;
        }
        if (known != _nodes.size()) break;
        _chain.push_back(t);
        for (RootCanvas& r : _roots) {
            if (&r.canvas->GetGameObject() == up) root = &r;
        }
    }
    if (!root && known == _nodes.size()) return;
    Way& way = _plan.ways.back();
    way = {.none = false,
           .root = root ? static_cast<size_t>(root - _roots.data()) : kNoRoot,
           .from = known,
           .count = _chain.size()};
    for (auto it = _chain.rbegin(); it != _chain.rend(); ++it) Note((*it)->GetGameObject());
    TestAlong(graphic, way);
}

void EventSystem::TestAlong(Graphic& graphic, const Way& way) {
    if (way.none) return;
    RootCanvas* root = way.root == kNoRoot ? nullptr : &_roots[way.root];
    if (root && !root->prepared) Prepare(*root);
    // Room for the whole way down, so that a parent's state read in place stays where it is.
    _nodes.reserve(_nodes.size() + way.count);
    WalkState fromRoot;
    if (root) {
        fromRoot.passThrough = root->passThrough;
        fromRoot.parentSize = root->parentSize;
    }
    size_t at = way.from;
    for (size_t n = 0; n < way.count; ++n) {
        Enter(root && n == 0 ? fromRoot : _nodes[at].state);
        at = _nodes.size() - 1;
        if (n == 0 && root) {
            // The root canvas: its ray was brought into its space when it was laid over the screen.
            WalkState& state = _nodes.back().state;
            state.camera = root->camera;
            state.origin = root->origin;
            state.direction = root->direction;
        }
    }
    Hit(graphic, at);
}

void EventSystem::Hit(Graphic& graphic, size_t at) {
    GameObject& object = graphic.GetGameObject();
    const Node& node = _nodes[at];
    const WalkState& state = node.state;
    if (!state.canvas || !node.rect || state.passThrough || std::fabs(state.direction.z) <= 1e-9f) return;
    const float along = -state.origin.z / state.direction.z;
    const Vector3 p = state.origin + state.direction * along;
    const Vector2 pivot = node.rect->Pivot();
    const Rect area(-pivot.x * node.size.x, -pivot.y * node.size.y, node.size.x, node.size.y);
    if (!area.Contains({p.x, p.y})) return;
    for (size_t i = state.filterBegin; i < state.filterEnd; ++i) {
        if (!_filters[i]->IsRaycastLocationValid(_screenPoint, state.camera)) return;
    }
    _hits.push_back({&object, &graphic, state.canvas, state.camera, state.layer, state.order, 0});
}

void EventSystem::OrderTiedHits() {
    // Place in drawing order: the rank of each hit's place in the hierarchy.
    if (_paths.size() < _hits.size()) _paths.resize(_hits.size());
    _order.clear();
    for (size_t i = 0; i < _hits.size(); ++i) {
        HierarchyPath(*_hits[i].gameObject, _paths[i]);
        _order.push_back(i);
    }
    std::sort(_order.begin(), _order.end(), [this](size_t a, size_t b) { return _paths[a] < _paths[b]; });
    for (size_t rank = 0; rank < _order.size(); ++rank)
        _hits[_order[rank]].drawIndex = static_cast<int64_t>(rank);
}

RaycastResult EventSystem::Raycast(Vector2 screenPoint) {
    CollectHits(screenPoint);
    if (_hits.empty()) return {};
    // The places in the hierarchy are looked up only when hits tie on everything else at the top.
    const RaycastResult* best = &_hits[0];
    bool tied = false;
    for (size_t i = 1; i < _hits.size(); ++i) {
        const int order = Compare(_hits[i], *best);
        if (order > 0) {
            best = &_hits[i];
            tied = false;
        } else if (order == 0) {
            tied = true;
        }
    }
    if (!tied) return *best;
    OrderTiedHits();
    best = &_hits[0];
    for (size_t i = 1; i < _hits.size(); ++i) {
        if (Above(_hits[i], *best)) best = &_hits[i];
    }
    return *best;
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) {
    CollectHits(screenPoint);
    if (_hits.size() > 1) OrderTiedHits();
    out = _hits;
    std::stable_sort(out.begin(), out.end(), Above);
}

void EventSystem::Track(PointerEventData& data, Vector2 position, bool pressed) {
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
    if (touches.empty()) {
        ProcessPointer(PointerEventData::kMousePointerId, Input::MousePosition(),
                       Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0));
        return;
    }
    for (const Touch& touch : touches) {
        ProcessPointer(touch.fingerId, touch.position, touch.phase == TouchPhase::Began,
                       touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled);
    }
}

void EventSystem::ProcessPointer(int32_t pointerId, Vector2 position, bool pressed, bool released) {
    const auto byId = [pointerId](const auto& pointer) { return pointer.first == pointerId; };
    auto it = std::find_if(_pointers.begin(), _pointers.end(), byId);
    if (it == _pointers.end()) {
        // A pointer that went down while no event system listened is not a press of ours.
        if (!pressed) return;
        _pointers.emplace_back(pointerId, PointerEventData{});
        it = _pointers.end() - 1;
        it->second.pointerId = pointerId;
    }
    // No pointer is added or dropped while its handlers run: the record stays in place.
    PointerEventData& data = it->second;
    Track(data, position, pressed);
    ProcessPress(data, pressed, released);
    if (released) {
        std::erase_if(_pointers, byId);
    } else {
        ProcessDrag(data);
    }
}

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
        if (!pressedObject) pressedObject = GetEventHandler<IPointerClickHandler>(target);
        data.pointerPress = pressedObject;
        data.rawPointerPress = target;
        data.pointerDrag = GetEventHandler<IDragHandler>(target);
        Execute(data.pointerDrag.Get(), data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
    if (released) {
        RaycastResult hit = Raycast(data.position);
        data.pointerCurrentRaycast = hit.gameObject;
        data.eventCamera = hit.eventCamera;
        Execute(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
        GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(hit.gameObject);
        if (data.pointerPress && data.pointerPress.Get() == clickTarget && data.eligibleForClick) {
            Execute(clickTarget, data, &IPointerClickHandler::OnPointerClick);
        }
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
        if (!data.useDragThreshold || moved.x * moved.x + moved.y * moved.y >= threshold * threshold) {
            Execute(data.pointerDrag.Get(), data, &IBeginDragHandler::OnBeginDrag);
            data.dragging = true;
        }
    }
    if (!data.dragging) return;
    if (data.pointerPress != data.pointerDrag) {
        Execute(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    Execute(data.pointerDrag.Get(), data, &IDragHandler::OnDrag);
}

}  // namespace engine
