/*
 * Switches a chest between its closed and open sprites, and after an opening fades the open one
 * out and deactivates the whole object. Because the object is deactivated and not destroyed, the
 * same trunk can be used again. ResetClosed restores which children are visible, while Open
 * restores the sprite's opacity, so a full cycle relies on both.
 */
#include "town/map/MapTrunk.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/Tween.h"
#include "engine/world/BoxCollider2D.h"
#include "town/map/MapClickable.h"

void MapTrunk::Awake() {
    ResetClosed();
}

void MapTrunk::ResetClosed() {
    if (_parts.close) _parts.close->GetGameObject().SetActive(true);
    if (_parts.open) _parts.open->GetGameObject().SetActive(false);
    if (_parts.openEffect) _parts.openEffect->GetGameObject().SetActive(false);
}

void MapTrunk::Open() {
    if (_parts.close) _parts.close->GetGameObject().SetActive(false);
    if (_parts.open) {
        // A finished fade leaves this sprite at alpha 0 and ResetClosed does not touch it, so
        // without this a second opening would show no chest.
        engine::Color color = _parts.open->GetColor();
        color.a = 1;
        _parts.open->SetColor(color);
        _parts.open->GetGameObject().SetActive(true);
    }
    if (_parts.openEffect) {
        _parts.openEffect->GetGameObject().SetActive(true);
        _parts.openEffect->Play();
    }
    engine::Run(FadeOut(DestroyCancellationToken()), DestroyCancellationToken());
}

engine::Task<void> MapTrunk::FadeOut(engine::CancellationToken token) {
    co_await engine::Delay(OpenHoldSeconds, token);
    const engine::Ref<engine::SpriteRenderer> open = _parts.open;
    if (open) {
        const auto fade =
            engine::Tween::FromTo<float>(open->GetColor().a, 0.0f, OpenFadeSeconds, [open](float a) {
                // The sprite can go while the tween runs. The colour is read afresh at each step,
                // so the fade changes alpha and keeps the tint.
                if (!open) return;
                engine::Color color = open->GetColor();
                color.a = a;
                open->SetColor(color);
            });
        co_await fade.WithCancellation(token);
    }
    // Reached with or without an open sprite: after about two seconds with one, after the
    // one-second hold alone without.
    GetGameObject().SetActive(false);
}

void MapTrunk::RegisterTemplate(engine::TemplateRegistry& templates) {
    templates.Register(Template, [] {
        auto root = std::make_unique<engine::GameObject>(Template);
        Parts parts;
        parts.close = &root->CreateChild("Close").AddComponent<engine::SpriteRenderer>();
        parts.open = &root->CreateChild("Open").AddComponent<engine::SpriteRenderer>();
        auto& effect = root->CreateChild("OpenEffect").AddComponent<engine::ParticleSystem>();
        effect.SetPlayOnAwake(false);
        parts.openEffect = &effect;
        root->AddComponent<engine::BoxCollider2D>().SetSize({1.2f, 1.0f});
        root->AddComponent<MapTrunk>(std::move(parts));
        root->AddComponent<MapClickable>(MapClickable::ClickType::Trunk);
        return root;
    });
}
