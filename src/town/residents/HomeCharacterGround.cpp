/*
 * Makes residents from the template and hands them to the walk. AddCharacter keeps a resident only
 * once its model is in place, and StartNavigation goes through those kept, so it comes after the
 * residents are added. Residents are held by reference, and ones that are gone are skipped.
 */
#include "town/residents/HomeCharacterGround.h"

#include <algorithm>
#include <memory>

#include "app/toolkit/ExtensionMethod.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/platform/Random.h"
#include "engine/world/SpriteRenderer.h"

void HomeCharacterGround::AddCharacter(int32_t characterId) {
    engine::Transform* parent = _parts.charaGround ? _parts.charaGround.Get() : &GetGameObject().GetTransform();
    engine::GameObject* copy = engine::Engine::Instance().Instantiate(_parts.characterBase, parent);
    if (!copy) return;
    auto* character = copy->GetComponent<MapCharacter>();
    if (character && character->AddCharacter(characterId)) {
        _characters.emplace_back(character);
        return;
    }
    // A copy without a model would otherwise stay under the parent with nothing but its shadow.
    engine::Engine::Instance().Destroy(*copy);
}

void HomeCharacterGround::StartNavigation(int32_t spotFrom) {
    CharacterNav* navigation = _parts.navigation.Get();
    if (!navigation) return;
    std::vector<int32_t> active;
    for (const auto& character : _characters) {
        if (character && character->EnableNav()) active.push_back(character->CharacterId);
    }
    // The upper end is excluded, so the draw is 1 or 2. Only active residents can be picked;
    // inactive ones still join the walk below, at random points.
    const auto picked = Nimbel::ExtensionMethod::TakeRandom(active, engine::Random::Range(1, 3));
    for (const auto& character : _characters) {
        if (!character) continue;
        if (spotFrom > 0 && std::ranges::find(picked, character->CharacterId) != picked.end())
            navigation->Add(*character, spotFrom);
        else
            navigation->Add(*character, false);
    }
}

void HomeCharacterGround::RegisterTemplate(engine::TemplateRegistry& templates, engine::Vector3 lightDirection) {
    // The light direction is captured by value because the builder runs later, whenever a resident
    // is made.
    templates.Register(CharacterTemplate, [lightDirection] {
        auto root = std::make_unique<engine::GameObject>(CharacterTemplate);
        MapCharacter::Parts parts;
        engine::GameObject& shadow = root->CreateChild("Shadow");
        parts.shadow = &shadow.AddComponent<engine::SpriteRenderer>();
        parts.container = &root->CreateChild("Container").GetTransform();
        parts.lightDirection = lightDirection;
        root->AddComponent<MapCharacter>(std::move(parts));
        return root;
    });
}
