#pragma once

#include <cstdint>
#include <utility>

#include "app/screen/ScreenComponent.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "progression/collection/CollectionImage.h"

// The detail pane of a location skin: its name and description whether held or not, and its picture.
class CollectionLocation final : public ScreenComponent {
public:
    struct Parts {
        engine::Ref<engine::Text> title;
        engine::Ref<engine::Text> description;
        engine::Ref<CollectionImage> image;
    };

    explicit CollectionLocation(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetData(std::int32_t skinId);

private:
    Parts _parts;
};
