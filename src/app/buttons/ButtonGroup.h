#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/screen/ScreenComponent.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

// A tab bar over the buttons among its children: it publishes the object name of each pressed button,
// plays the tab sound, and, when asked to, makes the pressed tab the selected one (the one button that is
// not interactable) and moves the marker onto it. The buttons are the ones active when it wakes.
class ButtonGroup : public ScreenComponent {
public:
    struct Settings {
        // Moved onto the selected tab; optional.
        engine::Ref<engine::Image> selectedImage;
        // A press selects the pressed tab.
        bool autoSetInteractable = false;
        // The press sound; unset takes the audio manager's tab sound.
        std::shared_ptr<const engine::AudioClip> tapSe;
    };

    ButtonGroup() = default;
    explicit ButtonGroup(Settings settings) : _settings(std::move(settings)) {}

    engine::Observable<std::string> OnClick() const { return _onClick.AsObservable(); }
    const std::vector<engine::Ref<engine::Button>>& Buttons() const { return _buttons; }
    // Every button but the named one becomes interactable, and the marker moves onto the first one that is
    // not; a name no button bears leaves every button interactable and the marker in place.
    void SetActiveButton(const std::string& name);
    // The first button whose object bears the name; null when none does.
    engine::Button* GetButton(const std::string& buttonName) const;

protected:
    void Awake() override;

private:
    Settings _settings;
    std::vector<engine::Ref<engine::Button>> _buttons;
    engine::Subject<std::string> _onClick;
};
