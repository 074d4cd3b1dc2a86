/*
 * Builds the effect object with its particles, popups and highlight, and plays them on request.
 * RegisterTemplates has to run before a flight or suggestion burst is asked for, since those are
 * copied by name through CopyTemplate and are skipped when the template is missing. Build fills
 * Parts, Awake hides the parts and notes where the time particles stand on screen, and Start takes
 * the camera size that later zoom factors are measured against. Flights are coroutines that hold
 * Refs to what they move and test them after each wait, because the scene can go away in between.
 */
#include "puzzle/effect/PuzzleEffect.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/text/LocalizeText.h"
#include "app/toolkit/Easing.h"
#include "app/toolkit/RendererAnimation.h"
#include "assets/IconManager.h"
#include "engine/core/Engine.h"
#include "engine/task/Awaitables.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Animator.h"
#include "engine/world/AnimatorControllers.h"
#include "engine/world/Material.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Multiplies axis by axis, which is how an effect's own scale is combined with the zoom factor.
Vector3 Scale(Vector3 a, Vector3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// Values of t outside 0 to 1 run past the ends, so the flights clamp t before they call this.
Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}

// The flights read this after waiting for a frame and add it to their elapsed time, so their
// length is in seconds and not in frames.
float FrameDelta() {
    return engine::Engine::Instance().GetTime().DeltaTime();
}

// Switches off the whole game object, children included, and not just the component. A null
// component is skipped, so a part that was never set needs no check by the caller.
void Hide(engine::Component* component) {
    if (component) component->GetGameObject().SetActive(false);
}

void Show(engine::Component* component) {
    if (component) component->GetGameObject().SetActive(true);
}

// Holds the object by Ref through the delay, so an object that was destroyed in the meantime is
// left alone. The Ref is taken by value because the coroutine outlives the call that started it.
engine::Task<void> DestroyAfter(engine::Ref<engine::GameObject> object, double seconds) {
    co_await engine::Delay(seconds);
    if (auto* target = object.Get()) engine::Engine::Instance().Destroy(*target);
}

// Where the sprite of an item is drawn; the item's own place when it has no renderer.
Vector3 SpritePosition(Tarka::PuzzleItem& item) {
    if (auto* renderer = item.SpriteRenderer()) return renderer->GetTransform().Position();
    return item.GetTransform().Position();
}

// A one-shot system whose particles live as long as the system's duration. It does not play on
// awake, so activating its object is not enough: the caller has to call Play.
engine::ParticleSystem& AddBurst(engine::GameObject& object, float duration) {
    auto& particle = object.AddComponent<engine::ParticleSystem>();
    particle.SetLoop(false);
    particle.SetDuration(duration);
    particle.SetStartLifetime(duration);
    particle.SetPlayOnAwake(false);
    return particle;
}

// The label and the animator are added before the popup component, whose Parts refer to both.
PuzzleTimeEffect& AddPopup(engine::GameObject& parent, const char* name, const char* textKey) {
    engine::GameObject& object = parent.CreateChild(name);
    engine::RectTransform& rect = engine::RectTransform::Ensure(object);
    rect.SetSizeDelta({200, 60});
    auto& text = object.AddComponent<engine::Text>();
    text.SetFontSize(40);
    LocalizeText::Values values;
    values.textKey = textKey;
    values.replace = true;
    values.replaceKey = "sec";
    auto& label = object.AddComponent<LocalizeText>(values);
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetRuntimeAnimatorController(engine::AnimatorControllers::Find("UI/WindowViewAnimator"));
    PuzzleTimeEffect::Parts parts;
    parts.timeText = engine::Ref<LocalizeText>(label);
    parts.animator = engine::Ref<engine::Animator>(animator);
    return object.AddComponent<PuzzleTimeEffect>(std::move(parts));
}

}  // namespace

// Taken from PuzzleItem so that items and effects address the same shader property.
int32_t PuzzleEffect::BrightnessId() {
    return Tarka::PuzzleItem::BrightnessPropertyId();
}

// Registers builders, not finished objects. The hint refers to its trail and explosion by template
// name, so those two names have to stay the same here and in the hint's Parts.
void PuzzleEffect::RegisterTemplates(engine::TemplateRegistry& templates) {
    templates.Register(MoveItemTemplate, [] {
        auto root = std::make_unique<engine::GameObject>(MoveItemTemplate);
        auto& renderer = root->AddComponent<engine::SpriteRenderer>();
        // Above a hinted item, which is above the darkness mask.
        renderer.SetSortingOrder(Tarka::PuzzleItem::FrontSortingOrder + 100);
        // The material is made inside the builder, so each tree built has its own and a change to
        // one mover's material does not reach another mover.
        renderer.SetSharedMaterial(std::make_shared<engine::Material>("Shader Graphs/PuzzleItem2D"));
        root->AddComponent<PuzzleEffectMoveItem>(engine::Ref<engine::SpriteRenderer>(renderer));
        return root;
    });
    templates.Register(HintTrailTemplate, [] {
        auto root = std::make_unique<engine::GameObject>(HintTrailTemplate);
        auto& particle = root->AddComponent<engine::ParticleSystem>();
        // Loops because the length of the hint's flight is set by the caller, while the explosion
        // below is a single burst.
        particle.SetLoop(true);
        particle.SetDuration(1);
        particle.SetStartLifetime(0.5f);
        particle.SetPlayOnAwake(false);
        return root;
    });
    templates.Register(HintExplosionTemplate, [] {
        auto root = std::make_unique<engine::GameObject>(HintExplosionTemplate);
        AddBurst(*root, 0.8f);
        return root;
    });
    templates.Register(HintTemplate, [] {
        auto root = std::make_unique<engine::GameObject>(HintTemplate);
        auto& renderer = root->AddComponent<engine::SpriteRenderer>();
        renderer.SetSortingOrder(Tarka::PuzzleItem::FrontSortingOrder + 100);
        root->AddComponent<PuzzleHintEffect>(
            PuzzleHintEffect::Parts{HintTrailTemplate, HintExplosionTemplate});
        return root;
    });
    templates.Register(SuggestionTemplate, [] {
        auto root = std::make_unique<engine::GameObject>(SuggestionTemplate);
        // The three sprites are direct children of the root because PlaySuggestionEffect scales
        // the root's children, not the root. A sprite nested deeper would not get a scale of its
        // own.
        for (const char* name : {"Ring", "Glow", "Sparkle"}) {
            auto& renderer = root->CreateChild(name).AddComponent<engine::SpriteRenderer>();
            renderer.SetSortingOrder(Tarka::PuzzleItem::FrontSortingOrder + 100);
        }
        return root;
    });
}

// With the default options the popups go under the effect object and screen points are taken as
// world points.
PuzzleEffect& PuzzleEffect::Build(engine::GameObject& parent, engine::Camera& mainCamera) {
    return Build(parent, mainCamera, BuildOptions{});
}

PuzzleEffect& PuzzleEffect::Build(engine::GameObject& parent, engine::Camera& mainCamera,
                                  const BuildOptions& options) {
    engine::GameObject& root = parent.CreateChild("PuzzleEffect");
    Parts parts;
    parts.mainCamera = engine::Ref<engine::Camera>(mainCamera);
    parts.puzzleMoveItemPrefab = MoveItemTemplate;
    parts.hintPrefab = HintTemplate;
    parts.suggestionPrefab = SuggestionTemplate;
    parts.screenSpaceOverlay = options.screenSpaceOverlay;

    engine::GameObject& timeParticle = root.CreateChild("TimeParticle");
    // Has to be set before Awake, which turns this position into the screen point that the
    // particles keep.
    timeParticle.GetTransform().SetPosition(options.timeParticlePosition);
    parts.timeParticle = engine::Ref<engine::ParticleSystem>(AddBurst(timeParticle, 1.0f));
    // A child of the first system, so that hiding, showing and moving the first takes the second
    // along. This is why Awake and PlayTimeExtendEffect hide and show just the first.
    parts.timeParticle2 =
        engine::Ref<engine::ParticleSystem>(AddBurst(timeParticle.CreateChild("TimeParticle2"), 1.0f));
    parts.tapEffect = engine::Ref<engine::ParticleSystem>(AddBurst(root.CreateChild("TapEffect"), 0.5f));
    parts.tapEffect2 = engine::Ref<engine::ParticleSystem>(AddBurst(root.CreateChild("TapEffect2"), 0.5f));
    parts.missTap = engine::Ref<engine::ParticleSystem>(AddBurst(root.CreateChild("MissTap"), 0.5f));

    // The popups can live outside the effect object, so they are reached through Parts and not by
    // searching the children.
    engine::GameObject& popups = options.hudRoot ? *options.hudRoot : root;
    parts.penaltyEffect =
        engine::Ref<PuzzleTimeEffect>(AddPopup(popups, "PenaltyEffect", "ui_puzzle_penalty_time"));
    parts.extendTimeEffect =
        engine::Ref<PuzzleTimeEffect>(AddPopup(popups, "ExtendTimeEffect", "ui_puzzle_extend_time"));

    auto& highlight = root.CreateChild("SuggestionEffect").AddComponent<engine::SpriteRenderer>();
    highlight.SetSprite(engine::Sprite::Make("puzzle_suggestion_area", 100, 100));
    // One step below the front order, so the highlight stays behind sprites drawn at that order.
    highlight.SetSortingOrder(Tarka::PuzzleItem::FrontSortingOrder - 1);
    parts.suggestionEffect = engine::Ref<engine::SpriteRenderer>(highlight);
    // Fades in over the first fifth of the suggestion, holds, and fades out at its end.
    parts.suggestionCurve = PuzzleEffectCurve({{0, 0}, {0.2f, 0.5f}, {0.8f, 0.5f}, {1, 0}});
    // Added last, when Parts is complete, as the component copies nothing from the scene by itself
    // and Awake needs the references to hide the parts.
    return root.AddComponent<PuzzleEffect>(std::move(parts));
}

// The effects start hidden and each is switched on by the method that plays it. The templates'
// copies are not touched here, since they are made on demand.
void PuzzleEffect::Awake() {
    Hide(_parts.penaltyEffect.Get());
    Hide(_parts.extendTimeEffect.Get());
    Hide(_parts.suggestionEffect.Get());
    Hide(_parts.tapEffect.Get());
    Hide(_parts.tapEffect2.Get());
    Hide(_parts.timeParticle.Get());
    Hide(_parts.missTap.Get());
    // Reads the screen point and the scale as authored, before LateUpdate starts to overwrite
    // both. LateUpdate multiplies the stored scale and not the current one, otherwise the zoom
    // factor would pile up from frame to frame.
    if (engine::ParticleSystem* particle = _parts.timeParticle.Get()) {
        if (engine::Camera* camera = _parts.mainCamera.Get())
            _timeParticlePosition = camera->WorldToScreenPoint(particle->GetTransform().Position());
        _timeParticleScale = particle->GetTransform().LocalScale();
    }
}

// Until this has run the size is 0, which ConsistentScale takes as "not known yet".
void PuzzleEffect::Start() {
    if (engine::Camera* camera = _parts.mainCamera.Get()) _defaultCameraSize = camera->OrthographicSize();
}

// Keeps the time particles at their screen point while the camera moves. It does nothing while
// they are hidden or when both systems have died out; the second counts too, because it hangs on
// the first and would otherwise stop following while still visible.
void PuzzleEffect::LateUpdate() {
    engine::ParticleSystem* particle = _parts.timeParticle.Get();
    if (!particle || !particle->GetGameObject().ActiveInHierarchy()) return;
    engine::ParticleSystem* second = _parts.timeParticle2.Get();
    if (!particle->IsAlive() && !(second && second->IsAlive())) return;
    if (engine::Camera* camera = _parts.mainCamera.Get())
        particle->GetTransform().SetPosition(camera->ScreenToWorldPoint(_timeParticlePosition));
    const Vector3 zoom = ConsistentScale();
    particle->GetTransform().SetLocalScale(Scale(_timeParticleScale, zoom));
    if (second) second->GetTransform().SetLocalScale(zoom);
}

Vector3 PuzzleEffect::ConsistentScale() const {
    const engine::Camera* camera = _parts.mainCamera.Get();
    // Before the first frame there is no size to compare with: effects keep their own scale.
    if (!camera || _defaultCameraSize <= 0) return {1, 1, 1};
    // A camera that started at size 5 and is now at 4 gives 0.8. The smaller view enlarges
    // everything by 5/4, and 0.8 times 5/4 is 1, so the effect looks as big as before.
    const float s = camera->OrthographicSize() / _defaultCameraSize;
    return {s, s, s};
}

// Converts only when screenSpaceOverlay is set and there is a camera; otherwise x and y pass
// through with z 0. The tap effect and the found-item and hint flights use just x and y of the
// result and supply their own z.
Vector3 PuzzleEffect::ScreenToWorld(Vector2 screenPoint) const {
    const engine::Camera* camera = _parts.mainCamera.Get();
    if (_parts.screenSpaceOverlay && camera)
        return camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    return {screenPoint.x, screenPoint.y, 0};
}

// Converts whatever screenSpaceOverlay says, unlike ScreenToWorld. Without a camera the point
// comes back unchanged.
Vector3 PuzzleEffect::WorldToScreen(Vector3 worldPoint) const {
    const engine::Camera* camera = _parts.mainCamera.Get();
    return camera ? camera->WorldToScreenPoint(worldPoint) : worldPoint;
}

// The same two systems serve each tap, so a new tap moves them away from the place of the last
// one. The scale is set once per tap and does not follow a zoom that happens while they play.
void PuzzleEffect::AddTapEffect(Vector2 screenPosition) {
    const Vector3 w = ScreenToWorld(screenPosition);
    const Vector3 zoom = ConsistentScale();
    for (engine::ParticleSystem* particle : {_parts.tapEffect.Get(), _parts.tapEffect2.Get()}) {
        if (!particle) continue;
        // Awake switched the object off, so it has to be active before Play. Nothing in this class
        // hides it again.
        Show(particle);
        particle->GetTransform().SetLocalScale(zoom);
        particle->GetTransform().SetPosition({w.x, w.y, 0});
        particle->Play();
    }
}

// Takes a world position, where AddTapEffect takes a screen position, so no conversion is done.
// The mark keeps its own scale at any zoom.
void PuzzleEffect::ShowMissTap(Vector3 touchWorldPos) {
    engine::ParticleSystem* particle = _parts.missTap.Get();
    if (!particle) return;
    Show(particle);
    particle->GetTransform().SetPosition(touchWorldPos);
    particle->Play();
}

// The popup gets its position in the same units as uiPosition: a tap at y 300 puts it at y 340.
void PuzzleEffect::ShowPenalty(Vector2 uiPosition, int32_t penaltySec) {
    PuzzleTimeEffect* popup = _parts.penaltyEffect.Get();
    if (!popup) return;
    Show(popup);
    popup->ShowPenalty({uiPosition.x, uiPosition.y + PenaltyOffsetY, 0}, penaltySec);
}

// The popup and the particles are independent, so one plays even if the other is not set. The
// particles get no position here; once they are alive LateUpdate places and scales them.
void PuzzleEffect::PlayTimeExtendEffect(int32_t timeSec) {
    if (PuzzleTimeEffect* popup = _parts.extendTimeEffect.Get()) {
        Show(popup);
        popup->ShowExtend(timeSec);
    }
    Show(_parts.timeParticle.Get());
    if (auto* particle = _parts.timeParticle.Get()) particle->Play();
    if (auto* particle = _parts.timeParticle2.Get()) particle->Play();
}

// Returns null when no template can be built under that name, which callers treat as "no effect".
// The engine owns the copy; the returned pointer is for immediate use, and whoever waits has to
// keep a Ref instead.
engine::GameObject* PuzzleEffect::CopyTemplate(const std::string& name) {
    std::unique_ptr<engine::GameObject> tree = engine::Engine::Instance().GetTemplates().Build(name);
    if (!tree) return nullptr;
    // A detached root's local placement is its world placement.
    const Vector3 position = tree->GetTransform().LocalPosition();
    const engine::Quaternion rotation = tree->GetTransform().LocalRotation();
    const Vector3 scale = tree->GetTransform().LocalScale();
    // The tree is moved into the engine here and its pointer is empty afterwards, so the placement
    // had to be read before this line.
    engine::GameObject& copy = engine::Engine::Instance().Instantiate(std::move(tree), &GetTransform());
    copy.GetTransform().SetPosition(position);
    copy.GetTransform().SetRotation(rotation);
    // Divides out the parent's scale: a template of scale 1 under an effect object of scale 2 gets
    // local scale 0.5, which is 1 in the world.
    const Vector3 parentScale = GetTransform().LossyScale();
    // An axis on which the parent's scale is 0 keeps the template's value, as there is nothing to
    // divide by.
    auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
    copy.GetTransform().SetLocalScale(
        {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
    return &copy;
}

// Returns a mover that already plays its found animation but has not been placed; the caller sets
// its position. The result is null if the template is missing or has no PuzzleEffectMoveItem. An
// item without a renderer leaves the sprite unset.
PuzzleEffectMoveItem* PuzzleEffect::CreateFoundItemAnimation(Tarka::PuzzleItem& item, bool inverse,
                                                             float duration) {
    engine::GameObject* copy = CopyTemplate(_parts.puzzleMoveItemPrefab);
    auto* mover = copy ? copy->GetComponent<PuzzleEffectMoveItem>() : nullptr;
    if (!mover) return nullptr;
    if (auto* renderer = item.SpriteRenderer()) mover->SetSprite(renderer->GetSprite());
    mover->PlayFoundAnimation(duration, inverse);
    return mover;
}

// The item is read only before the first wait, so it may be destroyed while its copy flies.
engine::Task<void> PuzzleEffect::FoundItemAnimation(Tarka::PuzzleItem& target, Vector3 endScreenPos,
                                                    engine::CancellationToken token) {
    const Vector3 start = SpritePosition(target);
    // Turning away from the slot's side reads as a throw towards it.
    const bool inverse = endScreenPos.x > start.x;
    engine::Ref<PuzzleEffectMoveItem> mover(CreateFoundItemAnimation(target, inverse, FoundDuration));
    if (!mover) co_return;
    // The flight lasts FoundDuration, the same time the mover's own animation was given, so both
    // end together.
    co_await MoveEffectToScreenFromWorld(mover->GetTransform(), {endScreenPos.x, endScreenPos.y}, start,
                                         FoundDuration, token);
    // The mover can have gone during the flight, so it is looked up again. Its tweens are stopped
    // before it is destroyed, so that they do not act on it afterwards.
    if (auto* m = mover.Get()) {
        m->KillTweens();
        engine::Engine::Instance().Destroy(m->GetGameObject());
    }
}

// Moves x evenly and y in two halves, up by FoundRise and then down to the slot. From y 1 to a
// slot at y -3 in 0.9 s, it reaches y 3 at 0.45 s; at 0.675 s the sine ease is about 0.29, so y is
// 3 - 0.29 * 6, about 1.24. With a duration of 0 the loop is skipped and the target stays at its
// start.
engine::Task<void> PuzzleEffect::MoveEffectToScreenFromWorld(engine::Transform& target, Vector2 destScreenPos,
                                                             Vector3 fromWorldPos, float duration,
                                                             engine::CancellationToken token) {
    engine::Ref<PuzzleEffect> self(this);
    engine::Ref<engine::Transform> mover(target);
    mover->SetPosition(fromWorldPos);
    float elapsed = 0;
    const float half = duration / 2;
    const float top = fromWorldPos.y + FoundRise;
    while (elapsed < duration) {
        co_await engine::NextFrame(token);
        // Comes before any use of a member: if the effect was destroyed during the wait, this is
        // no longer valid.
        if (!self || !mover) co_return;
        elapsed += FrameDelta();
        const Vector3 d = ScreenToWorld(destScreenPos);
        const float x = fromWorldPos.x + (d.x - fromWorldPos.x) * std::clamp(elapsed / duration, 0.0f, 1.0f);
        float y;
        if (elapsed < half) {
            // Needs no clamp, since this branch runs only while elapsed is below half and the
            // ratio stays under 1.
            y = fromWorldPos.y + FoundRise * Nimbel::Common::Easing::Sine::Out(elapsed / half);
        } else {
            // Clamped like x, so that the last frame's overshoot of the duration does not carry the
            // item past its slot.
            const float fall = std::clamp((elapsed - half) / half, 0.0f, 1.0f);
            // At fall 0 this gives top, where the rise ended, so the halves join without a jump;
            // at fall 1 it gives the slot's y.
            y = top - Nimbel::Common::Easing::Sine::In(fall) * (top - d.y);
        }
        // The depth stays that of the start, so the flight does not change what the item is in
        // front of by z.
        mover->SetPosition({x, y, fromWorldPos.z});
    }
}

// The icon comes from the icon manager, and without one the mover is still returned, with no icon
// set. Its position is not set here: it keeps the template's until DropAnimation moves it.
PuzzleEffectMoveItem* PuzzleEffect::CreateDroppedItemAnimation(const DroppedItemData& item) {
    engine::GameObject* copy = CopyTemplate(_parts.puzzleMoveItemPrefab);
    auto* mover = copy ? copy->GetComponent<PuzzleEffectMoveItem>() : nullptr;
    if (!mover) return nullptr;
    IconManager* icons = IconManager::Instance();
    if (icons)
        mover->SetSprite(item.IsTreasure ? icons->GetTreasureIcon()
                                         : icons->GetIcon(item.Data.Type, item.Data.Id));
    return mover;
}

// Runs the bounce, the wait and the flight in turn. Places 0, 1 and 2 wait 0.2, 0.5 and 0.8 s
// before they fly. The mover is destroyed at the end, so the caller must not use target after a
// completed run.
engine::Task<void> PuzzleEffect::DropAnimation(PuzzleEffectMoveItem& target, Vector3 startPosition,
                                               Vector3 endScreenPosition, int32_t delayCount,
                                               engine::CancellationToken token) {
    // Both Refs are taken before the first wait, while the effect and the mover are known to
    // exist.
    engine::Ref<PuzzleEffect> self(this);
    engine::Ref<PuzzleEffectMoveItem> mover(target);
    float elapsed = 0;
    // The zoom factor is the same on all axes, so its x stands for the whole.
    co_await RendererAnimation::CreateSpawnAnimation(
        target.GetTransform(), {startPosition.x, startPosition.y}, delayCount, ConsistentScale().x)
        .WithCancellation(token);
    if (!self || !mover) co_return;
    // The drops of one find leave one after another.
    co_await engine::Delay(DropDelay + DropStagger * delayCount, token);
    if (!self || !mover) co_return;
    // Read after the bounce and the wait, so the flight starts from where the mover is now and not
    // from startPosition.
    const Vector3 s0 = mover->GetTransform().LocalScale();
    const Vector3 p0 = mover->GetTransform().Position();
    const Vector3 endScale{DropEndScale, DropEndScale, 1};
    while (elapsed < DropDuration) {
        co_await engine::NextFrame(token);
        if (!self || !mover) co_return;
        elapsed += FrameDelta();
        const Vector3 d = ScreenToWorld({endScreenPosition.x, endScreenPosition.y});
        // The ease is fast at first: at 0.325 s, half the time, t is already 0.75.
        const float t =
            std::clamp(Nimbel::Common::Easing::Quadratic::Out(elapsed / DropDuration), 0.0f, 1.0f);
        mover->GetTransform().SetPosition(Lerp(p0, d, t));
        // The zoom is read again each frame, so the final size fits the zoom at arrival: at a
        // factor of 0.8 the x and y scale ends at 0.35 * 0.8 = 0.28.
        mover->GetTransform().SetLocalScale(Scale(Lerp(s0, endScale, t), ConsistentScale()));
    }
    // No wait lies between the last check and this line, so the mover still exists.
    engine::Engine::Instance().Destroy(mover->GetGameObject());
}

// Copies the hint and flies it to the item. The copy is not destroyed here; ending it is left to
// the hint's own Hide.
engine::Task<void> PuzzleEffect::PlayMoveHintEffect(Vector3 targetPosition, Vector2 screenPosition,
                                                    float duration) {
    engine::GameObject* copy = CopyTemplate(_parts.hintPrefab);
    if (!copy) co_return;
    engine::Ref<PuzzleHintEffect> hint(copy->GetComponent<PuzzleHintEffect>());
    co_await EffectToWorldFromScreen(copy->GetTransform(), targetPosition, screenPosition, duration);
    // Looked up again because the flight also returns early when the hint or the effect has been
    // destroyed.
    if (auto* h = hint.Get()) h->Hide();
}

// The reverse of a found item's flight: the end is a fixed world position and the start is the
// screen point. Both ends use the target's z, so the depth stays constant.
engine::Task<void> PuzzleEffect::EffectToWorldFromScreen(engine::Transform& target, Vector3 targetPosition,
                                                         Vector2 screenPosition, float duration) {
    engine::Ref<PuzzleEffect> self(this);
    engine::Ref<engine::Transform> effect(target);
    float elapsed = 0;
    Vector3 s = ScreenToWorld(screenPosition);
    effect->SetPosition({s.x, s.y, targetPosition.z});
    while (elapsed < duration) {
        co_await engine::NextFrame();
        if (!self || !effect) co_return;
        elapsed += FrameDelta();
        // Converting the start anew keeps it under its screen point while the camera moves. This
        // matters mostly early on, as its weight is 1 - t.
        s = ScreenToWorld(screenPosition);
        // The quartic ease covers about 94 percent of the way in half the time and then settles
        // slowly onto the item.
        const float t = std::clamp(Nimbel::Common::Easing::Quartic::Out(elapsed / duration), 0.0f, 1.0f);
        effect->SetPosition(Lerp({s.x, s.y, targetPosition.z}, targetPosition, t));
    }
}

// Plays one copy of the burst where the template places it. The children are collected once as
// Refs, so a child added later is not scaled and one destroyed early is skipped.
engine::Task<void> PuzzleEffect::PlaySuggestionEffect(float duration) {
    engine::Ref<PuzzleEffect> self(this);
    engine::GameObject* copy = CopyTemplate(_parts.suggestionPrefab);
    if (!copy) co_return;
    engine::Ref<engine::GameObject> burst(copy);
    std::vector<engine::Ref<engine::Transform>> children;
    for (size_t i = 0; i < copy->GetTransform().ChildCount(); ++i)
        children.emplace_back(copy->GetTransform().GetChild(i));
    float elapsed = 0;
    while (elapsed < duration) {
        co_await engine::NextFrame();
        if (!self || !burst) co_return;
        // Sets the scale outright and does not multiply the children's own. At a zoom factor of
        // 0.8 they get 0.8 * 1.3 = 1.04.
        const Vector3 scale = ConsistentScale() * SuggestionChildScale;
        for (auto& child : children)
            if (auto* t = child.Get()) t->SetLocalScale(scale);
        elapsed += FrameDelta();
    }
    // Started as a separate task, so this method completes after duration while the burst stays
    // for another 0.4 s.
    engine::StartTask(DestroyAfter(burst, SuggestionDestroyDelay));
}

// Lays the highlight over the item's half of the stage and shows it. It leaves the alpha as it
// was, so UpdateSuggestEffect has to be called to fade it and FinishSuggestEffect to hide it.
void PuzzleEffect::PlaySuggestEffect(Tarka::PuzzleItem& target, const engine::Bounds& bounds) {
    engine::SpriteRenderer* highlight = _parts.suggestionEffect.Get();
    if (!highlight) return;
    const Vector3 item = SpritePosition(target);
    // Half the width and the full height of the stage.
    const Vector2 size{bounds.Size().x / 2, bounds.Size().y};
    // The drawn size through the scale, as the highlight's picture is of any size.
    const Vector2 native = highlight->LocalSize();
    // A width of 10 over a picture 4 wide gives scale 2.5. A picture without a size uses the
    // wanted size itself as the scale, which avoids a division by 0.
    highlight->GetTransform().SetLocalScale(
        {native.x > 0 ? size.x / native.x : size.x, native.y > 0 ? size.y / native.y : size.y, 1});
    // An item exactly on the centre line counts as left. On a stage 20 wide centred at x 0,
    // extents.x is 10, so an item on the right puts the highlight at x 5, where it spans 0 to 10.
    const float side = item.x > bounds.center.x ? 1.0f : -1.0f;
    highlight->GetTransform().SetPosition({bounds.extents.x / 2 * side, bounds.center.y, item.z});
    Show(highlight);
}

// Expects progress from 0 to 1, the range of the curve that Build sets. Only the alpha changes, so
// the highlight keeps its tint.
void PuzzleEffect::UpdateSuggestEffect(float progress) {
    engine::SpriteRenderer* highlight = _parts.suggestionEffect.Get();
    if (!highlight) return;
    engine::Color colour = highlight->GetColor();
    colour.a = _parts.suggestionCurve.Evaluate(progress);
    highlight->SetColor(colour);
}

// Leaves the last alpha in place; the next suggestion starts with it until UpdateSuggestEffect
// runs.
void PuzzleEffect::FinishSuggestEffect() {
    Hide(_parts.suggestionEffect.Get());
}
