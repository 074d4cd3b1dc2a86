/*
 * Turns an icon in even jumps: Init derives the angle and the interval from the step count and the
 * turns per second, and Update jumps once that interval has passed.
 */
#include "app/toolkit/RotationIcon.h"

#include "engine/core/Engine.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"

void RotationIcon::Init() {
    if (_step <= 0 || _speed <= 0) return;
    _degreePerStep = 360.0f / static_cast<float>(_step);
    // 12 steps at speed 1 give 30 degrees every 0.083 s.
    _secPerStep = 1 / _speed / static_cast<float>(_step);
}

void RotationIcon::Update() {
    if (_secPerStep <= 0) return;
    _timer += engine::Engine::Instance().GetTime().DeltaTime();
    if (_timer < _secPerStep) return;
    engine::Transform& t = GetTransform();
    t.SetLocalRotation(t.LocalRotation() * engine::Quaternion::Euler(0, 0, _degreePerStep));
    _timer = 0;
}
