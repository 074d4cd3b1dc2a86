#pragma once

#include <cstdint>
#include <utility>

#include "app/screen/ScreenComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "progression/collection/CollectionImage.h"

// The detail pane of a hidden object: its name once found ("???" before), and its picture.
class CollectionPuzzleItem final : public ScreenComponent {
public:
    struct Parts {
        engine::Ref<engine::Text> title;
        engine::Ref<engine::Text> description;
        engine::Ref<CollectionImage> image;
        engine::Ref<engine::GameObject> foundMark;
    };

    explicit CollectionPuzzleItem(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetData(std::int32_t itemId, bool isFound);

private:
    Parts _parts;
};
