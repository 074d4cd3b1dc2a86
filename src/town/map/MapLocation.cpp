/*
 * Controls one location's icon: its picture and name, its marks, and the fading of the name under
 * a touch. RegisterTemplate builds the object tree and passes its pieces on as Parts, and the
 * instance methods test a part before using it, so an icon may lack some. SetLocationId has to
 * come before SetSkin(0), which forms the bundle name from the stored id. Both pointer handlers go
 * through FadeName, where a new fade replaces the running one.
 */
#include "town/map/MapLocation.h"

#include "app/text/Word.h"
#include "app/toolkit/AutoSortOrder.h"
#include "app/toolkit/AutoSortZ.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/BoxCollider2D.h"
#include "playerdata/assets/AssetBundleName.h"
#include "town/map/MapClickable.h"

void MapLocation::Awake() {
    // The template leaves these three active, so they are hidden here; it switches the spot pair
    // off itself.
    for (const auto& mark : {_parts.guideMark, _parts.newMark, _parts.editMark}) {
        if (mark) mark->SetActive(false);
    }
}

void MapLocation::Start() {
    if (engine::Text* name = _parts.name.Get()) {
        engine::Color color = name->GetColor();
        color.a = 0;
        name->SetColor(color);
    }
    if (engine::SpriteRenderer* image = _parts.image.Get()) {
        // The order is taken from the world y at this moment, so the icon must already stand at
        // its place when Start runs.
        image->SetSortingOrder(Nimbel::AutoSortOrder::CalcSortOrder(
            PictureSortOffset, image->GetGameObject().GetTransform().Position().y));
        if (auto* sortZ = image->GetGameObject().GetComponent<Nimbel::AutoSortZ>()) sortZ->UpdateOrder();
    }
}

void MapLocation::OnDestroy() {
    // The name's fades carry this component as their target, so this stops one that is still
    // running or waiting.
    engine::Tween::KillAll(this);
    // The held bundle goes with the icon.
    _spriteLoader->Dispose();
}

void MapLocation::SetLocationId(std::int32_t id) {
    _locationId = id;
    if (engine::Text* name = _parts.name.Get()) {
        name->SetText(Word::LocationTitle(id));
        if (engine::Canvas* canvas = name->GetCanvas()) canvas->SetSortingLayerName(NameSortingLayer);
    }
}

void MapLocation::ShowSpotMark(bool open) {
    // After a call one of the pair is on and the other off; until the first call both are hidden.
    if (_parts.spotMark) _parts.spotMark->GetGameObject().SetActive(open);
    if (_parts.spotLock) _parts.spotLock->GetGameObject().SetActive(!open);
}

void MapLocation::SetSkin(std::int32_t skinId) {
    const bool own = skinId == 0;
    // With location 7, skin 0 loads the bundle Location(7), while skin 3 loads LocationSkin(3) and
    // the location id plays no part.
    const std::string bundle =
        own ? Nimbel::AssetBundleName::Location(_locationId) : Nimbel::AssetBundleName::LocationSkin(skinId);
    // The bundle's name is also the picture's.
    auto sprite = _spriteLoader->LoadSprite(bundle, bundle);
    if (_parts.image) _parts.image->SetSprite(std::move(sprite));
}

void MapLocation::ShowNewMark(bool show) {
    if (_parts.newMark) _parts.newMark->SetActive(show);
}

void MapLocation::ShowGuideMark(bool show) {
    if (_parts.guideMark) _parts.guideMark->SetActive(show);
}

void MapLocation::PointerDownScreen(const TouchData&) {
    // The delay keeps a quick tap from flashing the name: a finger lifted after 0.1 s starts the
    // hiding fade, which kills this one before its 0.2 s are over.
    FadeName(1, NameShowSeconds, NameShowDelaySeconds);
}

void MapLocation::PointerUpScreen(const TouchData&) {
    FadeName(0, NameHideSeconds, 0);
}

void MapLocation::FadeName(float to, float seconds, float delay) {
    // Showing and hiding write the same alpha, so the earlier fade has to stop before the next
    // begins.
    engine::Tween::KillAll(this);
    engine::Text* name = _parts.name.Get();
    if (!name) return;
    const engine::Ref<engine::Text> label(name);
    // The fade starts from the alpha the label has, not from a fixed end: a name released at 0.5
    // goes from 0.5 to 0 without a jump. The callbacks hold the label by Ref and do nothing once
    // it has gone.
    engine::Tween fade = engine::Tween::To<float>([label] { return label ? label->GetColor().a : 0.0f; },
                                                  [label](float a) {
                                                      if (!label) return;
                                                      engine::Color color = label->GetColor();
                                                      color.a = a;
                                                      label->SetColor(color);
                                                  },
                                                  to, seconds);
    // KillAll(this) finds the fade by this target; without it, an old fade would go on beside the
    // new one.
    fade.SetTarget(this);
    if (delay > 0) fade.SetDelay(delay);
}

void MapLocation::RegisterTemplate(engine::TemplateRegistry& templates) {
    templates.Register(Template, [] {
        auto root = std::make_unique<engine::GameObject>(Template);
        Parts parts;
        engine::GameObject& image = root->CreateChild("Image");
        parts.image = &image.AddComponent<engine::SpriteRenderer>();
        const auto mark = [&root](const char* name, engine::Vector3 at) -> engine::GameObject& {
            engine::GameObject& object = root->CreateChild(name);
            object.GetTransform().SetLocalPosition(at);
            object.AddComponent<engine::SpriteRenderer>();
            return object;
        };
        parts.spotMark = mark("SpotMark", {0.6f, 0.6f, 0}).GetComponent<engine::SpriteRenderer>();
        parts.spotLock = mark("SpotLock", {0.6f, 0.6f, 0}).GetComponent<engine::SpriteRenderer>();
        parts.spotMark->GetGameObject().SetActive(false);
        parts.spotLock->GetGameObject().SetActive(false);
        parts.editMark = &mark("EditMark", {0, 1, 0});
        parts.newMark = &mark("NewMark", {-0.6f, 0.6f, 0});
        parts.guideMark = &mark("GuideMark", {0, 1.2f, 0});
        engine::GameObject& label = root->CreateChild("Name");
        label.GetTransform().SetLocalPosition({0, -0.8f, 0});
        // At this scale the 300 by 60 canvas measures 3 by 0.6 in the root's units.
        label.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
        label.AddComponent<engine::Canvas>().SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
        engine::RectTransform::Ensure(label).SetSizeDelta({300, 60});
        auto& text = label.AddComponent<engine::Text>();
        text.SetRaycastTarget(false);
        parts.name = &text;
        root->AddComponent<engine::BoxCollider2D>().SetSize({1.5f, 1.5f});
        root->AddComponent<MapLocation>(std::move(parts));
        // It belongs on the same object as MapLocation, because MapClickable looks for its
        // location among its own object's components.
        root->AddComponent<MapClickable>(MapClickable::ClickType::Location);
        return root;
    });
}
