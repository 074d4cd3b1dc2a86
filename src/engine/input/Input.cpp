/*
 * Turns queued device events into input state that holds still for a whole frame. BeginFrame
 * clears the last frame's one-frame flags, applies the new events in order and rebuilds the touch
 * list; the getters just read the result. Everything lives in one shared State, and each getter
 * first makes sure that the frame step is installed, so no setup call is needed.
 */
#include "engine/input/Input.h"

#include <array>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/input/InputDevice.h"

namespace engine {

namespace {

constexpr int32_t kMouseButtons = 3;

// `previous` is the position at the start of the frame and `lastChange` the time of the last
// movement, not of the last frame.
struct Finger {
    int32_t id = 0;
    Vector2 position;
    Vector2 previous;
    double lastChange = 0;
    float deltaTime = 0;
    bool began = false;
    bool ended = false;
    bool canceled = false;
};

// `held` lasts as long as the button is down; `down` and `up` mark changes and are cleared at the
// next frame.
struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
};

struct State {
    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    Vector2 mouse;
    Vector2 mousePrevious;
    std::array<ButtonState, kMouseButtons> buttons{};
    std::array<ButtonState, kKeyCodeCount> keys{};
    std::vector<InputDevice::Event> events;
    bool installed = false;
};

State& S() {
    static State state;
    return state;
}

Finger* FindFinger(int32_t id) {
    for (auto& f : S().fingers) {
        if (f.id == id) return &f;
    }
    return nullptr;
}

void Press(ButtonState& b, bool down) {
    // Repeated events for the same state are dropped, so a key that auto-repeats gives one `down`.
    // A press and release within one frame leave both marks set and `held` false.
    if (down == b.held) return;
    b.held = down;
    (down ? b.down : b.up) = true;
}

}  // namespace

void Input::EnsureInstalled() {
    State& s = S();
    if (s.installed) return;
    s.installed = true;
    Engine& engine = Engine::Instance();
    engine.InstallSystem(FrameSystem::InputDevices, [] { BeginFrame(); });
    engine.AddResetHook([] { Clear(); });
}

void Input::Clear() {
    State& s = S();
    // The flag outlives the reset; otherwise the next getter would install the frame step and the
    // reset hook a second time.
    bool installed = s.installed;
    s = State();
    s.installed = installed;
    InputDevice::Clear();
}

void Input::BeginFrame() {
    State& s = S();
    double now = Engine::Instance().GetTime().RealtimeSinceStartup();

    // Fingers that lifted last frame leave the list; the others start the frame unchanged.
    std::erase_if(s.fingers, [](const Finger& f) { return f.ended || f.canceled; });
    for (auto& f : s.fingers) {
        f.began = false;
        f.previous = f.position;
    }
    for (auto& b : s.buttons) b.down = b.up = false;
    for (auto& k : s.keys) k.down = k.up = false;
    s.mousePrevious = s.mouse;

    InputDevice::TakeFrame(s.events);
    for (const auto& e : s.events) {
        Finger* f = FindFinger(e.id);
        switch (e.kind) {
            case InputDevice::Kind::TouchDown:
                // Starts with `previous` equal to the position and `lastChange` at now. A second
                // down for a listed finger is ignored.
                if (!f) s.fingers.push_back({e.id, e.position, e.position, now, 0, true, false, false});
                break;
            case InputDevice::Kind::TouchMove:
                if (f && !f->ended && !f->canceled) f->position = e.position;
                break;
            case InputDevice::Kind::TouchUp:
                // The first ending wins: an up after a cancel is ignored, and so is a cancel after
                // an up.
                if (f && !f->canceled) {
                    f->position = e.position;
                    f->ended = true;
                }
                break;
            case InputDevice::Kind::TouchCancel:
                if (f && !f->ended) f->canceled = true;
                break;
            case InputDevice::Kind::MouseDown:
            case InputDevice::Kind::MouseUp:
                s.mouse = e.position;
                // Buttons outside 0 to 2 are ignored, though their event has still moved the
                // mouse.
                if (e.id >= 0 && e.id < kMouseButtons) {
                    Press(s.buttons[static_cast<size_t>(e.id)], e.kind == InputDevice::Kind::MouseDown);
                }
                break;
            case InputDevice::Kind::MouseMove:
                s.mouse = e.position;
                break;
            case InputDevice::Kind::KeyDown:
            case InputDevice::Kind::KeyUp:
                if (e.id >= 0 && e.id < kKeyCodeCount) {
                    Press(s.keys[static_cast<size_t>(e.id)], e.kind == InputDevice::Kind::KeyDown);
                }
                break;
        }
    }

    s.touches.clear();
    for (auto& f : s.fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        bool moved = f.position != f.previous;
        if (f.began) {
            t.phase = TouchPhase::Began;
        } else if (f.canceled) {
            t.phase = TouchPhase::Canceled;
        } else if (f.ended) {
            t.phase = TouchPhase::Ended;
        } else {
            t.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        if (!f.began) {
            t.deltaPosition = f.position - f.previous;
            // Time since the last change, not since the last frame: after a move at 1.00 s, a
            // still frame at 1.02 gives 0.02 and a move at 1.05 gives 0.05.
            f.deltaTime = static_cast<float>(now - f.lastChange);
            if (moved || f.ended || f.canceled) f.lastChange = now;
        }
        t.deltaTime = f.deltaTime;
        s.touches.push_back(t);
    }
}

int32_t Input::TouchCount() {
    EnsureInstalled();
    return static_cast<int32_t>(S().touches.size());
}

const Touch& Input::GetTouch(int32_t index) {
    EnsureInstalled();
    const auto& touches = S().touches;
    // A negative index is tested before the cast, which would turn it into a huge number. The
    // returned reference points into the list that BeginFrame rebuilds, so copy the touch to keep
    // it longer.
    if (index < 0 || static_cast<size_t>(index) >= touches.size())
        throw std::out_of_range("no touch at this index");
    return touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::Touches() {
    EnsureInstalled();
    return S().touches;
}

Vector2 Input::MousePosition() {
    EnsureInstalled();
    return S().mouse;
}

Vector2 Input::MouseDelta() {
    EnsureInstalled();
    // The sum of the frame's movement: from (5, 0), events at (10, 0) and (12, 0) give (7, 0).
    return S().mouse - S().mousePrevious;
}

bool Input::GetMouseButton(int32_t button) {
    EnsureInstalled();
    // An unknown button reads as not held instead of throwing.
    return button >= 0 && button < kMouseButtons && S().buttons[static_cast<size_t>(button)].held;
}

bool Input::GetMouseButtonDown(int32_t button) {
    EnsureInstalled();
    return button >= 0 && button < kMouseButtons && S().buttons[static_cast<size_t>(button)].down;
}

bool Input::GetMouseButtonUp(int32_t button) {
    EnsureInstalled();
    return button >= 0 && button < kMouseButtons && S().buttons[static_cast<size_t>(button)].up;
}

bool Input::GetKey(KeyCode key) {
    EnsureInstalled();
    // The key indexes the table directly, so its value must lie in 0 to kKeyCodeCount - 1.
    return S().keys[static_cast<size_t>(key)].held;
}

bool Input::GetKeyDown(KeyCode key) {
    EnsureInstalled();
    // Can be true while GetKey is false, when the key was pressed and let go within the frame.
    return S().keys[static_cast<size_t>(key)].down;
}

bool Input::GetKeyUp(KeyCode key) {
    EnsureInstalled();
    return S().keys[static_cast<size_t>(key)].up;
}

}  // namespace engine
