#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// Walks its object to a destination at a constant speed along a path of straight segments. There are no
// obstacles, so the path is the straight line from where the agent stands. A destination set during a frame
// is pending until the agent's next step in the update phase, which plans the path and takes the first
// stride; the agent then moves each frame by scaled frame time and halts exactly at the stopping distance
// from the destination.
class NavMeshAgent final : public Component {
public:
    ~NavMeshAgent() override;

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    float StoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float distance) { _stoppingDistance = distance; }
    bool IsStopped() const { return _isStopped; }
    // A stopped agent keeps its path but does not move.
    void SetIsStopped(bool stopped) { _isStopped = stopped; }

    // False, changing nothing, when the agent is not enabled on an active object.
    bool SetDestination(Vector3 destination);
    Vector3 Destination() const { return _destination; }
    bool PathPending() const { return _pathPending; }
    bool HasPath() const { return !_corners.empty(); }
    NavMeshPathStatus PathStatus() const { return _status; }
    // Along the path to the destination; infinite while the path is pending, 0 without a path.
    float RemainingDistance() const;
    // The corners of the path: where the agent stood when it was planned, then the destination.
    const std::vector<Vector3>& PathCorners() const { return _corners; }
    void ResetPath();
    // Moves the agent at once, dropping its path.
    void Warp(Vector3 position);

    void Step(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _speed = 3.5f;
    float _stoppingDistance = 0;
    bool _isStopped = false;
    Vector3 _destination{};
    bool _pathPending = false;
    NavMeshPathStatus _status = NavMeshPathStatus::PathComplete;
    std::vector<Vector3> _corners;
    float _remaining = 0;
};

}  // namespace engine
