#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

class GameObject;

// The base of pressable UI controls: interactable flag, target graphic, and the transition it shows
// between normal, pressed and disabled. With the animation transition each change sets the matching
// trigger on the animator of the control's object (clearing the other transition triggers first).
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, Animation };
    enum class State { Normal, Pressed, Disabled };
    enum class NavigationMode { None, Automatic };

    struct AnimationTriggers {
        std::string normalTrigger = "Normal";
        std::string highlightedTrigger = "Highlighted";
        std::string pressedTrigger = "Pressed";
        std::string selectedTrigger = "Selected";
        std::string disabledTrigger = "Disabled";
    };

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Interactable, active and allowed by every canvas group above.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }

    Transition GetTransition() const { return _transition; }
    void SetTransition(Transition transition) { _transition = transition; }
    AnimationTriggers& Triggers() { return _triggers; }
    const AnimationTriggers& Triggers() const { return _triggers; }
    NavigationMode Navigation() const { return _navigation; }
    void SetNavigation(NavigationMode mode) { _navigation = mode; }

    State CurrentState() const { return _state; }
    // The last trigger this control set, empty before the first.
    const std::string& LastTrigger() const { return _lastTrigger; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void DoStateTransition(State state);

private:
    bool _interactable = true;
    Ref<Graphic> _targetGraphic;
    Transition _transition = Transition::None;
    AnimationTriggers _triggers;
    NavigationMode _navigation = NavigationMode::Automatic;
    State _state = State::Normal;
    bool _pressed = false;
    std::string _lastTrigger;
};

}  // namespace engine
