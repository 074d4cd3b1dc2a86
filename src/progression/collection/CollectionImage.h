#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "app/screen/ScreenComponent.h"
#include "app/widgets/IconImage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/world/Material.h"

// A catalogue entry's picture, drawn in colour or as a silhouette by the template's two materials.
class CollectionImage final : public ScreenComponent {
public:
    // The silhouette material's name.
    static constexpr const char* SilhouetteMaterial = "Collection/Silhouette";

    struct Parts {
        engine::Ref<IconImage> icon;
        std::shared_ptr<engine::Material> defaultMaterial;
        std::shared_ptr<engine::Material> silhouetteMaterial;
    };

    explicit CollectionImage(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetSilhouette(bool on);
    bool IsSilhouette() const;
    void SetDeco(std::int32_t decoId);
    void SetLocationSkin(std::int32_t skinId);
    void SetPuzzleItem(std::int32_t itemId);
    void SetCharacter(std::int32_t characterId);

    // A picture of that size under the parent, with both materials.
    static CollectionImage& Create(engine::GameObject& parent, const std::string& name, engine::Vector2 size);

private:
    Parts _parts;
};
