#pragma once

#include <string>

#include "app/guide/TipsLayer.h"
#include "app/screen/ScreenComponent.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

// A button that opens a tip bubble with a help text; the bubble starts hidden.
class HelpButton : public ScreenComponent {
public:
    struct Settings {
        engine::Ref<TipsLayer> tipsLayer;
        std::string textKey;
    };

    HelpButton() = default;
    explicit HelpButton(Settings settings) : _settings(std::move(settings)) {}

protected:
    void Awake() override;

private:
    Settings _settings;
    engine::Ref<engine::Button> _button;
};
