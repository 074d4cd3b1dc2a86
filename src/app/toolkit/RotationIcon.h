#pragma once

#include <cstdint>

#include "engine/core/Component.h"

// Turns an icon about its own z axis in whole steps (a loading spinner), step turns per full turn at
// speed turns a second; a step count or speed of 0 or less keeps it still.
class RotationIcon final : public engine::Component {
public:
    RotationIcon() = default;
    RotationIcon(int32_t step, float speed) : _step(step), _speed(speed) {}

    void Init();

protected:
    void Start() override { Init(); }
    void Update() override;

private:
    int32_t _step = 0;
    float _speed = 0;
    float _degreePerStep = 0;
    float _secPerStep = 0;
    float _timer = 0;
};
