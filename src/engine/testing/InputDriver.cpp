/*
 * Plays input into the engine as a user would, by passing events to InputDevice and running frames
 * between them so that the engine sees each step. The gestures are built from the single events,
 * with positions in between taken from Lerp. ClickButton builds on them: it finds the button,
 * works out its centre on screen, taps there and learns from the button's own click event whether
 * the tap arrived. Gestures move the engine on, so anything else in the scene advances too.
 */
#include "engine/testing/InputDriver.h"

#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/InputDevice.h"
#include "engine/testing/DescribeTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

// The single events run no frame, so a test can put several of them into one frame, as Pinch does.
void InputDriver::TouchDown(int32_t finger, Vector2 position) {
    InputDevice::TouchDown(finger, position);
}
void InputDriver::TouchMove(int32_t finger, Vector2 position) {
    InputDevice::TouchMove(finger, position);
}
void InputDriver::TouchUp(int32_t finger, Vector2 position) {
    InputDevice::TouchUp(finger, position);
}
// The position comes first here, unlike in the device's call, so that callers such as Click can
// leave out the button.
void InputDriver::MouseDown(Vector2 position, int32_t button) {
    InputDevice::MouseDown(button, position);
}
void InputDriver::MouseMove(Vector2 position) {
    InputDevice::MouseMove(position);
}
void InputDriver::MouseUp(Vector2 position, int32_t button) {
    InputDevice::MouseUp(button, position);
}
void InputDriver::KeyDown(KeyCode key) {
    InputDevice::KeyDown(key);
}
void InputDriver::KeyUp(KeyCode key) {
    InputDevice::KeyUp(key);
}

void InputDriver::Frame(int count) {
    for (int i = 0; i < count; ++i) Engine::Instance().Frame();
}

// Press and release each get a frame of their own; without the first Frame both would reach the
// engine together.
void InputDriver::Tap(Vector2 position, int32_t finger) {
    TouchDown(finger, position);
    Frame();
    TouchUp(finger, position);
    Frame();
}

namespace {

Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}

// A stream writes 560 as "560", where std::to_string would give "560.000000".
std::string Number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

// The last move already reaches the end, so the finger rests there for a frame before it is
// lifted. From 0 to 100 in 4 steps it moves to 25, 50, 75 and 100, then is released at 100. With
// no steps the loop is skipped, so nothing is divided by zero.
void InputDriver::Drag(Vector2 from, Vector2 to, int steps, int32_t finger) {
    TouchDown(finger, from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
        TouchMove(finger, Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        Frame();
    }
    TouchUp(finger, to);
    Frame();
}

// Unlike Drag, this stops one move short, so the last stretch is covered by the release itself and
// the finger is still moving when lifted: 25, 50, 75, then released at 100.
void InputDriver::Fling(Vector2 from, Vector2 to, int steps, int32_t finger) {
    TouchDown(finger, from);
    Frame();
    for (int i = 1; i < steps; ++i) {
        TouchMove(finger, Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        Frame();
    }
    TouchUp(finger, to);
    Frame();
}

// Both fingers move before each frame, so the engine never sees one ahead of the other. The two
// finger numbers must differ, or the events would belong to a single finger.
void InputDriver::Pinch(Vector2 firstFrom, Vector2 firstTo, Vector2 secondFrom, Vector2 secondTo, int steps,
                        int32_t firstFinger, int32_t secondFinger) {
    TouchDown(firstFinger, firstFrom);
    TouchDown(secondFinger, secondFrom);
    Frame();
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        TouchMove(firstFinger, Lerp(firstFrom, firstTo, t));
        TouchMove(secondFinger, Lerp(secondFrom, secondTo, t));
        Frame();
    }
    TouchUp(firstFinger, firstTo);
    TouchUp(secondFinger, secondTo);
    Frame();
}

void InputDriver::Click(Vector2 position) {
    MouseDown(position);
    Frame();
    MouseUp(position);
    Frame();
}

void InputDriver::MouseDrag(Vector2 from, Vector2 to, int steps) {
    MouseDown(from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
        MouseMove(Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        Frame();
    }
    MouseUp(to);
    Frame();
}

void InputDriver::PressKey(KeyCode key) {
    KeyDown(key);
    Frame();
    KeyUp(key);
    Frame();
}

// Searches like EngineFixture::Find, but leaves no record of a miss. A path with no slash, or with
// nothing after it, means the root itself.
GameObject* InputDriver::FindPath(std::string_view path) {
    std::string_view head = path.substr(0, path.find('/'));
    std::string_view rest = head.size() < path.size() ? path.substr(head.size() + 1) : std::string_view();
    SceneManager& scenes = Engine::Instance().GetScenes();
    for (Scene* scene : {&scenes.ActiveScene(), &scenes.KeptScene()}) {
        for (size_t i = 0; i < scene->RootCount(); ++i) {
            GameObject& root = scene->GetRoot(i);
            if (root.Name() != head) continue;
            if (rest.empty()) return &root;
            if (Transform* t = root.GetTransform().Find(rest)) return &t->GetGameObject();
        }
    }
    return nullptr;
}

Vector2 InputDriver::ScreenCenterOf(RectTransform& rect) {
    Canvas* canvas = Canvas::Find(rect.GetGameObject());
    // Done before the rectangle is read, since a test may have changed the tree without running a
    // frame.
    if (canvas) canvas->RootCanvas().Refresh();
    Camera* camera = canvas ? canvas->EventCamera() : nullptr;
    // The centre is used because the object's own position is its pivot, which can lie at an edge.
    Vector2 centre = rect.GetRect().Center();
    return RectTransform::WorldToScreenPoint(camera,
                                             rect.GetTransform().TransformPoint({centre.x, centre.y, 0}));
}

::testing::AssertionResult InputDriver::ClickButton(std::string_view path) {
    // A missing object or button throws, as the path is wrong; a button that is there but does not
    // get the click gives a failed result, which a test can also expect.
    GameObject* object = FindPath(path);
    if (!object)
        throw std::invalid_argument("no object at " + std::string(path) + "; the screen:\n" +
                                    DescribeScreen());
    auto* button = object->GetComponent<Button>();
    if (!button)
        throw std::invalid_argument("no button at " + std::string(path) + "; the screen:\n" +
                                    DescribeScreen());
    // The screen is described when this is called, so after a tap it shows what the tap left
    // behind.
    auto failure = [&](const std::string& why) {
        return ::testing::AssertionFailure()
               << "the button at " << path << " was not clicked: " << why << "; the screen:\n"
               << DescribeScreen();
    };
    // Without a rectangle nothing on screen catches the tap; giving it one here would make it clickable.
    RectTransform* rect = RectTransform::Of(*object);
    if (!rect) return failure("it has no RectTransform");
    const Vector2 point = ScreenCenterOf(*rect);
    // Why a tap would miss, read before the tap changes anything.
    std::string why;
    // The object's own state comes first, so a disabled button under a cover is reported as
    // disabled. The tap is made whatever is found here, and the reason is used only if no click
    // arrives.
    if (!object->ActiveInHierarchy()) {
        why = "it is inactive";
    } else if (!button->IsInteractable()) {
        why = "it is not interactable";
    } else if (EventSystem* system = EventSystem::Current()) {
        GameObject* hit = system->Raycast(point).gameObject;
        why = "the tap at (" + Number(point.x) + ", " + Number(point.y) + ") reached " +
              (hit ? PathOf(*hit) : std::string("nothing"));
    } else {
        why = "there is no event system";
    }
    bool clicked = false;
    // The handler writes to a local variable, so the subscription is disposed of before returning.
    // After the tap neither the object nor the button is used again, since a click handler may
    // have destroyed them.
    Subscription subscription = button->OnClick().Subscribe([&](const Unit&) { clicked = true; });
    Tap(point);
    subscription.Dispose();
    if (clicked) return ::testing::AssertionSuccess() << "the button at " << path << " was clicked";
    return failure(why);
}

}  // namespace engine::testing
