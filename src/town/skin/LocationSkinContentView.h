#pragma once

#include <utility>

#include "app/screen/ScreenComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "town/skin/LocationSkinCellData.h"

// The detail of a location's look: its name and description, and the change button while it is not the
// current look (the current one is marked instead).
class LocationSkinContentView final : public ScreenComponent {
public:
    struct Parts {
        engine::Ref<engine::Text> title;
        engine::Ref<engine::Text> description;
        engine::Ref<engine::Image> locationImage;
        engine::Ref<engine::Button> button;
        engine::Ref<engine::GameObject> selected;
    };

    explicit LocationSkinContentView(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetSkin(const LocationSkinCellData& data);
    // The change button's clicks.
    engine::Observable<engine::Unit> OnChangeSkin() const { return _parts.button->OnClick(); }

    // The panel under the parent, as the windows that show a look lay it out.
    static LocationSkinContentView& Create(engine::GameObject& parent, const std::string& name,
                                           engine::Vector2 size);

private:
    Parts _parts;
};
