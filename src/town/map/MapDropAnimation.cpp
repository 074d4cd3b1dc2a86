/*
 * Throws one icon per item into the town and completes once their flights are over. Play creates
 * the objects under the given parent and awaits all their flights together, while FlyOne carries a
 * single icon through spring, hold, fade and removal. The icons are held by Ref because they can
 * disappear with their parent during a wait. RegisterTemplate supplies a plain sprite object under
 * the name IconTemplate.
 */
#include "town/map/MapDropAnimation.h"

#include <memory>

#include "app/toolkit/RendererAnimation.h"
#include "assets/IconManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/task/Awaitables.h"
#include "engine/task/WhenAll.h"
#include "engine/tween/Tween.h"
#include "engine/world/SpriteRenderer.h"
#include "town/map/MapAudio.h"

namespace {

engine::Task<void> FlyOne(engine::Ref<engine::SpriteRenderer> icon, engine::Vector2 origin, int32_t index,
                          engine::CancellationToken token) {
    co_await RendererAnimation::CreateSpawnAnimation(icon->GetGameObject().GetTransform(), origin, index,
                                                     1.0f);
    co_await engine::Delay(MapDropAnimation::HoldSeconds, token);
    // The icon may have gone during the wait, so it is tested again before its colour is read.
    if (!icon) co_return;
    const engine::Color start = icon->GetColor();
    const auto fade =
        engine::Tween::FromTo<float>(start.a, 0.0f, MapDropAnimation::FadeSeconds, [icon](float a) {
            // Each step rereads the colour and replaces only the alpha, so a tint set meanwhile is
            // kept.
            if (!icon) return;
            engine::Color color = icon->GetColor();
            color.a = a;
            icon->SetColor(color);
        });
    co_await fade.WithCancellation(token);
    if (icon) engine::Engine::Instance().Destroy(icon->GetGameObject());
}

}  // namespace

engine::Task<void> MapDropAnimation::Play(engine::Vector3 origin, std::vector<ItemData> items,
                                          std::string iconTemplate, engine::Transform& parent,
                                          MapAudio* audio, engine::CancellationToken token) {
    if (audio) audio->PlayDropItem();
    std::vector<engine::Task<void>> flights;
    IconManager* icons = IconManager::Instance();
    for (size_t i = 0; i < items.size(); ++i) {
        engine::GameObject* object = engine::Engine::Instance().Instantiate(iconTemplate, &parent);
        // A failed instantiation costs only this icon: the index still counts the item, so the
        // others keep their spawn index.
        if (!object) continue;
        auto* sprite = object->GetComponent<engine::SpriteRenderer>();
        if (!sprite) sprite = &object->AddComponent<engine::SpriteRenderer>();
        if (icons) sprite->SetSprite(icons->GetIcon(items[i].Type, items[i].Id));
        flights.push_back(FlyOne(sprite, {origin.x, origin.y}, static_cast<int32_t>(i), token));
    }
    co_await engine::WhenAll(std::move(flights));
}

void MapDropAnimation::RegisterTemplate() {
    engine::Engine::Instance().GetTemplates().Register(IconTemplate, [] {
        auto root = std::make_unique<engine::GameObject>(IconTemplate);
        root->AddComponent<engine::SpriteRenderer>();
        return root;
    });
}
