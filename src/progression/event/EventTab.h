#pragma once

#include <utility>

#include "app/screen/ScreenComponent.h"
#include "assets/AssetBundleSpriteLoader.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/event/EventModel.h"

// The daily spot's tab of the event window: its banner in the current language and the time left in
// today, as it was when the window opened.
class EventTab final : public ScreenComponent {
public:
    struct Parts {
        engine::Ref<engine::Button> tabButton;
        engine::Ref<engine::Text> remainingTime;
        engine::Ref<engine::Image> picture;
    };

    explicit EventTab(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetTabData(const EventModel::EventTabData& data);

protected:
    void OnDestroy() override { _spriteLoader.Dispose(); }

private:
    Parts _parts;
    Nimbel::AssetBundleSpriteLoader _spriteLoader;
};
