#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

// Gives the button on its object the application's animated press: the default (or tab) button
// controller unless its animator has one, no keyboard navigation, the mirrored press for a mirrored image,
// and the button sound unless muted.
class ButtonAnimation : public engine::Component {
public:
    static constexpr const char* DefaultController = "UI/DefaultButton";
    static constexpr const char* TabController = "UI/TabButton";
    static constexpr const char* FlipPressedTrigger = "FlipPressed";

    struct Settings {
        bool isFlipImage = false;
        bool isTab = false;
        bool muteSound = false;
    };

    ButtonAnimation() = default;
    explicit ButtonAnimation(Settings settings) : _settings(settings) {}

protected:
    void Awake() override;

private:
    Settings _settings;
    engine::Ref<engine::Button> _button;
};
