#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "town/residents/CharacterNav.h"
#include "town/residents/MapCharacter.h"

// The residents of the home screen's town: each made from the resident template and its own model, then
// handed to the walk.
class HomeCharacterGround : public engine::Component {
public:
    static constexpr const char* CharacterTemplate = "MapCharacter";

    struct Parts {
        engine::Ref<engine::Transform> charaGround;
        std::string characterBase = CharacterTemplate;
        engine::Ref<CharacterNav> navigation;
    };

    explicit HomeCharacterGround(Parts parts) : _parts(std::move(parts)) {}

    // A resident whose model does not come is left out.
    void AddCharacter(int32_t characterId);
    // One or two of the active residents start at the way points of the location last played (none
    // when 0), the others at random points.
    void StartNavigation(int32_t spotFrom);

    const std::vector<engine::Ref<MapCharacter>>& Characters() const { return _characters; }
    CharacterNav* Navigation() const { return _parts.navigation.Get(); }

    // The resident template: a shadow and the tilted container its model stands in.
    static void RegisterTemplate(engine::TemplateRegistry& templates, engine::Vector3 lightDirection);

private:
    Parts _parts;
    std::vector<engine::Ref<MapCharacter>> _characters;
};
