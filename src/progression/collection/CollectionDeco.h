/*
 * Declares the pane as references to its widgets, given once at construction, with one method that
 * refills it for another decoration.
 */
#pragma once

#include <cstdint>
#include <utility>

#include "app/screen/ScreenComponent.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/collection/CollectionImage.h"

// The detail pane of a decoration: its name and description once held, else the secret texts.
class CollectionDeco final : public ScreenComponent {
public:
    struct Parts {
        engine::Ref<engine::Text> title;
        engine::Ref<engine::Text> description;
        engine::Ref<engine::Text> bonus;
        engine::Ref<engine::Image> rarity;
        engine::Ref<engine::Button> eventButton;
        engine::Ref<CollectionImage> image;
    };

    explicit CollectionDeco(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // Takes the id even for a decoration not held, since its outline is still drawn; the flag
    // picks the material and the texts.
    void SetData(std::int32_t decoId, bool hasDeco);

private:
    Parts _parts;
};
