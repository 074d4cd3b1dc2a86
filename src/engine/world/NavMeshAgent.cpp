/*
 * Moves agents in a straight line to their destinations, one stride per frame. Enabled agents sit
 * in a shared list whose callback runs Step with the frame's delta time. SetDestination only
 * records the target; the next Step plans the path and then walks it.
 */
#include "engine/world/NavMeshAgent.h"

#include <algorithm>
#include <limits>

#include "engine/core/ComponentList.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

ComponentList<NavMeshAgent>& Running() {
    static auto& running = ComponentList<NavMeshAgent>::Create(
        FrameSystem::NavMeshAgents,
        [](NavMeshAgent& agent, const Time& time) { agent.Step(time.DeltaTime()); });
    return running;
}

}  // namespace

NavMeshAgent::~NavMeshAgent() {
    Running().Remove(*this);
}

void NavMeshAgent::OnEnable() {
    Running().Add(*this);
}

void NavMeshAgent::OnDisable() {
    Running().Remove(*this);
    // Disabling drops the path, so an agent enabled again stands still until given a new
    // destination.
    ResetPath();
}

bool NavMeshAgent::SetDestination(Vector3 destination) {
    if (!IsActiveAndEnabled()) return false;
    _destination = destination;
    _pathPending = true;
    return true;
}

float NavMeshAgent::RemainingDistance() const {
    if (_pathPending) return std::numeric_limits<float>::infinity();
    return _remaining;
}

void NavMeshAgent::ResetPath() {
    _pathPending = false;
    _corners.clear();
    _remaining = 0;
    _status = NavMeshPathStatus::PathComplete;
}

void NavMeshAgent::Warp(Vector3 position) {
    ResetPath();
    GetTransform().SetPosition(position);
}

void NavMeshAgent::Step(float deltaTime) {
    Transform& transform = GetTransform();
    Vector3 position = transform.Position();
    if (_pathPending) {
        // Planning comes before the stopped check, so a stopped agent still gets its path and a
        // finite remaining distance.
        _pathPending = false;
        _corners = {position, _destination};
        _status = NavMeshPathStatus::PathComplete;
        _remaining = Vector3::Distance(position, _destination);
    }
    if (_corners.empty() || _isStopped) return;
    Vector3 toGo = _destination - position;
    float distance = toGo.Magnitude();
    // With a stopping distance of 0 or more, returning here also keeps a zero distance out of the
    // divisions below.
    if (distance <= _stoppingDistance) return;
    float stride = std::max(0.0f, _speed * deltaTime);
    // Strides that would end within float noise of the stopping point end on it.
    float slack = 1e-5f * std::max(1.0f, distance);
    if (distance - stride <= _stoppingDistance + slack) {
        // The last stride ends on the stopping distance itself, so arrival can be told exactly.
        transform.SetPosition(_destination - toGo * (_stoppingDistance / distance));
        _remaining = _stoppingDistance;
        return;
    }
    // At speed 3.5 a 0.1 second frame gives a stride of 0.35; from 10 away that covers 0.035 of
    // the way and leaves 9.65.
    transform.SetPosition(position + toGo * (stride / distance));
    _remaining = distance - stride;
}

}  // namespace engine
