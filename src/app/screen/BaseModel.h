#pragma once

// A screen's state and rules, with no UI element in it, so that it is tested without frames. It
// publishes its changes through subjects and reactive properties that its presenter subscribes to.
class BaseModel {
public:
    virtual ~BaseModel() = default;
    // The model's start. The presenter calls it once, after it has subscribed, so that the model's first
    // publications reach the view.
    virtual void Init() = 0;
};
