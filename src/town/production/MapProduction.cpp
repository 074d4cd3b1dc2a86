/*
 * Shows one production building: its picture, ready bubble, information popup and build effect.
 * Init creates the popup, SetData looks up what the production makes at its grade, and
 * UpdateStatus turns the seconds left into the full or not full look, so they are called in that
 * order. BuildEffect runs as a task over several seconds and blocks input meanwhile.
 * RegisterTemplate supplies the object trees that these methods and MapBuilding instantiate by
 * name.
 */
#include "town/production/MapProduction.h"

#include <memory>

#include "app/screen/UIBuilder.h"
#include "app/stack/GlobalCanvas.h"
#include "assets/IconManager.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/ParticleSystem.h"
#include "masterdata/MasterData.h"
#include "town/TownMaster.h"
#include "town/map/MapClickable.h"

namespace {

// Holds an input blocker for as long as it lives, so that a build effect ended with its building
// gives the input back.
class HeldBlocker {
public:
    HeldBlocker() { Nimbel::UI::GlobalCanvas::AddBlocker(); }
    ~HeldBlocker() { Nimbel::UI::GlobalCanvas::RemoveBlocker(); }
    // A copy would remove the same blocker a second time when it is destroyed, so copying is ruled
    // out.
    HeldBlocker(const HeldBlocker&) = delete;
    HeldBlocker& operator=(const HeldBlocker&) = delete;
};

engine::GameObject* Create(const std::string& name, engine::Transform& parent) {
    return engine::Engine::Instance().Instantiate(name, &parent);
}

// The smoke templates have play on awake switched off, so a smoke stays still until this starts
// it. A missing smoke is passed over and the effect goes on.
void Play(engine::GameObject* smoke) {
    if (!smoke) return;
    if (auto* particles = smoke->GetComponent<engine::ParticleSystem>()) particles->Play();
}

}  // namespace

// Call once, before SetData and UpdateStatus. The popup and the bubble both start hidden: the
// popup waits for ShowProductionPopup, the bubble for a full state.
void MapProduction::Init() {
    engine::GameObject* popup = Create(_parts.popupPrefab, GetGameObject().GetTransform());
    if (popup) {
        _productionPopup = popup->GetComponent<ProductionPopup>();
        popup->SetActive(false);
    }
    if (_parts.popup) _parts.popup->SetActive(false);
}

// Finds the output row by production and grade together, then the item that row names. The id and
// grade are stored before the check, so even a building without a product can be found and drawn.
void MapProduction::SetData(std::int32_t productionId, std::int32_t grade) {
    ProductionId = productionId;
    _grade = grade;
    const auto production = town::FindRow(town::Tables().DecoProduction, productionId);
    const auto output = Tarka::Setting::MasterData::GetProductionEffectMaster(productionId, grade);
    const auto item = output ? town::FindRow(town::Tables().Item, output->item_id) : nullptr;
    _hasProduct = production && output && item;
    if (!_hasProduct) {
        engine::Log::Error("MapProduction: production " + std::to_string(productionId) + " at grade " +
                           std::to_string(grade) + " has no output row or product; it makes nothing");
        // The picture is chosen by group, so it is taken from the output row even if the item is
        // missing. With no output row the group keeps its earlier value, 0 for a new building.
        if (output) _group = output->group;
        // With _hasProduct now false this clears a full state left from an earlier grade and hides
        // the bubble.
        UpdateStatus(NotYetTimed);
        return;
    }
    if (_productionPopup) _productionPopup->SetData(*production, *output);
    if (_parts.popupIcon) {
        if (IconManager* icons = IconManager::Instance())
            _parts.popupIcon->SetSprite(
                icons->GetIcon(static_cast<ItemType>(item->item_type), item->item_number));
    }
    // Neither the sprite nor IsFull changes here; the next UpdateStatus draws with the new group
    // and grade.
    _group = output->group;
}

// Zero and negative times both mean full, but only with a product. For example, 10 gives the plain
// picture and no bubble, and 0 gives the full picture with the bubble shown.
void MapProduction::UpdateStatus(std::int32_t remainingSeconds) {
    IsFull = _hasProduct && remainingSeconds <= 0;
    if (_parts.image) {
        if (IconManager* icons = IconManager::Instance())
            _parts.image->SetSprite(icons->GetProductionDeco(_group, _grade, IsFull));
    }
    if (_parts.popup) _parts.popup->SetActive(IsFull);
    if (_productionPopup) _productionPopup->UpdateTime(remainingSeconds);
}

void MapProduction::ShowProductionPopup(bool show) {
    if (_productionPopup) _productionPopup->GetGameObject().SetActive(show);
}

void MapProduction::ShowBuildEffect() {
    engine::Run(BuildEffect(DestroyCancellationToken()), DestroyCancellationToken());
}

// Hides the picture behind a first smoke for 2.0 s, then lets it grow for 0.7 s behind the big
// one, and shows the popup at the end. The waits take the token, so the building's end stops the
// effect at whichever one it is in.
engine::Task<void> MapProduction::BuildEffect(engine::CancellationToken token) {
    // As a local of the coroutine it lives across the waits and is destroyed on a normal end and
    // on a cancelled one alike.
    const HeldBlocker blocker;
    engine::Transform& self = GetGameObject().GetTransform();
    engine::GameObject* sprite = _parts.image ? &_parts.image->GetGameObject() : nullptr;
    if (sprite) sprite->SetActive(false);
    // The smokes are held by Ref because either may be gone by the time the waits are over; they
    // are tested again before being destroyed.
    const engine::Ref<engine::GameObject> smoke = Create(_parts.smokePrefab, self);
    Play(smoke.Get());
    co_await engine::Delay(SmokeSeconds, token);

    const engine::Ref<engine::GameObject> smokeBig = Create(_parts.smokeBigPrefab, self);
    Play(smokeBig.Get());
    if (sprite) {
        engine::Transform& transform = sprite->GetTransform();
        // The scale must be read before it is set to zero, as it is the end value of the growth.
        // Zeroing comes before SetActive so the picture doesn't flash at full size.
        const engine::Vector3 scale = transform.LocalScale();
        transform.SetLocalScale({0, 0, 0});
        sprite->SetActive(true);
        const engine::Ref<engine::Transform> grown(transform);
        const auto grow = engine::Tween::FromTo<engine::Vector3>({0, 0, 0}, scale, GrowSeconds,
                                                                 [grown](engine::Vector3 value) {
                                                                     // The tween calls this over many frames, so the
                                                                     // reference is tested each time.
                                                                     if (grown) grown->SetLocalScale(value);
                                                                 });
        co_await grow.WithCancellation(token);
    }
    ShowProductionPopup(true);
    // The first smoke stays through the growth too, so both end together once the picture has its
    // full size.
    if (smoke) engine::Engine::Instance().Destroy(*smoke);
    if (smokeBig) engine::Engine::Instance().Destroy(*smokeBig);
}

// Each registered function builds a new object tree when it is called. The parts are collected
// while the children are created and moved into the component last.
void MapProduction::RegisterTemplate(engine::TemplateRegistry& templates) {
    using Nimbel::UI::UIBuilder;
    templates.Register(Template, [] {
        auto root = std::make_unique<engine::GameObject>(Template);
        Parts parts;
        engine::GameObject& image = root->CreateChild("Image");
        parts.image = &image.AddComponent<engine::SpriteRenderer>();
        engine::GameObject& bubble = root->CreateChild("Bubble");
        bubble.GetTransform().SetLocalPosition({0, 1.2f, 0});
        bubble.AddComponent<engine::SpriteRenderer>();
        engine::GameObject& icon = bubble.CreateChild("Icon");
        parts.popupIcon = &icon.AddComponent<engine::SpriteRenderer>();
        parts.popup = &bubble;
        // The collider gives the building an area of 1.5 by 1.5 units, and the MapClickable added
        // below marks it as a production for clicks.
        root->AddComponent<engine::BoxCollider2D>().SetSize({1.5f, 1.5f});
        root->AddComponent<MapProduction>(std::move(parts));
        root->AddComponent<MapClickable>(MapClickable::ClickType::Production);
        return root;
    });
    templates.Register(PopupTemplate, [] {
        auto root = std::make_unique<engine::GameObject>(PopupTemplate);
        root->GetTransform().SetLocalPosition({0, 1.5f, 0});
        // The panel is laid out in canvas units; at 0.01 its 400 by 260 become 4 by 2.6 units on
        // the map.
        root->GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
        root->AddComponent<engine::Canvas>().SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
        engine::GameObject& panel = UIBuilder::Panel(*root, "Panel", {400, 260});
        ProductionPopup::Parts parts;
        parts.title = &UIBuilder::Label(panel, "Title", {380, 50}, {0, 100});
        parts.level = &UIBuilder::Label(panel, "Level", {380, 40}, {0, 55});
        parts.productionItemIcon =
            &UIBuilder::ImagePanel(panel, "Icon", {80, 80}).GetGameObject().AddComponent<IconImage>();
        engine::Text& info = UIBuilder::Label(panel, "Info", {380, 40}, {0, -55});
        // The order of the two keys matters: ProductionPopup passes the count first and the
        // interval second.
        parts.productionInfo = &info.GetGameObject().AddComponent<LocalizeText>(
            LocalizeText::Values{.textKey = ProductionPopup::InfoTextKey,
                                 .replace = true,
                                 .replaceKey = ProductionPopup::CountPlaceholder,
                                 .replaceKey2 = ProductionPopup::IntervalPlaceholder});
        parts.remainingTime = &UIBuilder::Label(panel, "RemainingTime", {380, 40}, {0, -100});
        root->AddComponent<ProductionPopup>(std::move(parts));
        return root;
    });
    for (const char* name : {SmokeTemplate, SmokeBigTemplate}) {
        // The name is captured by value because the function is called after the loop variable has
        // ended.
        templates.Register(name, [name] {
            auto root = std::make_unique<engine::GameObject>(name);
            auto& particles = root->AddComponent<engine::ParticleSystem>();
            particles.SetPlayOnAwake(false);
            particles.SetDuration(SmokeSeconds);
            return root;
        });
    }
}
