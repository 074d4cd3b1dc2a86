/*
 * Turns device reports into a first-in, first-out queue and cuts that queue into frames. The
 * reporting methods append through Push, which also makes sure the input phase is installed to
 * read them. TakeFrame later moves a leading run of events out, and whatever it leaves stays at
 * the front for the next call. The queue is shared by the whole process and has no lock, so
 * reporting and taking must not overlap.
 */
#include "engine/input/InputDevice.h"

#include <algorithm>
#include <deque>

#include "engine/input/Input.h"

namespace engine {

namespace {

std::deque<InputDevice::Event>& Queue() {
    static std::deque<InputDevice::Event> queue;
    return queue;
}

void Push(InputDevice::Kind kind, int32_t id, Vector2 position) {
    Input::EnsureInstalled();
    Queue().push_back({kind, id, position});
}

// Which channel an event changes (touch, mouse button or key), for the once-a-frame rule.
int Channel(InputDevice::Kind kind) {
    switch (kind) {
        case InputDevice::Kind::TouchDown:
        case InputDevice::Kind::TouchUp:
        case InputDevice::Kind::TouchCancel:
            return 0;
        case InputDevice::Kind::MouseDown:
        case InputDevice::Kind::MouseUp:
            return 1;
        case InputDevice::Kind::KeyDown:
        case InputDevice::Kind::KeyUp:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

void InputDevice::TouchDown(int32_t fingerId, Vector2 position) {
    Push(Kind::TouchDown, fingerId, position);
}
void InputDevice::TouchMove(int32_t fingerId, Vector2 position) {
    Push(Kind::TouchMove, fingerId, position);
}
void InputDevice::TouchUp(int32_t fingerId, Vector2 position) {
    Push(Kind::TouchUp, fingerId, position);
}
void InputDevice::TouchCancel(int32_t fingerId) {
    Push(Kind::TouchCancel, fingerId, {});
}
void InputDevice::MouseDown(int32_t button, Vector2 position) {
    Push(Kind::MouseDown, button, position);
}
void InputDevice::MouseUp(int32_t button, Vector2 position) {
    Push(Kind::MouseUp, button, position);
}
void InputDevice::MouseMove(Vector2 position) {
    Push(Kind::MouseMove, 0, position);
}
void InputDevice::KeyDown(KeyCode key) {
    Push(Kind::KeyDown, static_cast<int32_t>(key), {});
}
void InputDevice::KeyUp(KeyCode key) {
    Push(Kind::KeyUp, static_cast<int32_t>(key), {});
}

bool InputDevice::HasPending() {
    return !Queue().empty();
}

void InputDevice::TakeFrame(std::vector<Event>& out) {
    out.clear();
    auto& queue = Queue();
    // Channels and ids changed in this frame; a second change stops the frame there. Kept between frames,
    // so that a frame with input allocates nothing.
    thread_local std::vector<std::pair<int, int32_t>> changed;
    changed.clear();
    while (!queue.empty()) {
        const Event& e = queue.front();
        int channel = Channel(e.kind);
        // Moves have channel -1 and are not limited, so one frame can take many of them.
        if (channel >= 0) {
            std::pair<int, int32_t> key{channel, e.id};
            // The repeated change and all events behind it stay queued, which keeps their order:
            // down 0, down 1, up 0 gives a frame with both downs, and the up comes with the next
            // call.
            if (std::find(changed.begin(), changed.end(), key) != changed.end()) break;
            changed.push_back(key);
        }
        // Copied before the pop, since e refers to the element that pop_front destroys.
        out.push_back(e);
        queue.pop_front();
    }
}

void InputDevice::Clear() {
    Queue().clear();
}

}  // namespace engine
