#pragma once

#include <cstdint>
#include <string>

#include "engine/core/CancellationToken.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/task/Task.h"
#include "engine/world/Bounds.h"
#include "engine/world/Camera.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"
#include "puzzle/PuzzleItem.h"
#include "puzzle/effect/PuzzleEffectCurve.h"
#include "puzzle/effect/PuzzleEffectMoveItem.h"
#include "puzzle/effect/PuzzleHintEffect.h"
#include "puzzle/effect/PuzzleTimeEffect.h"
#include "puzzle/strip/DroppedItemData.h"

// The puzzle's visual effects: the burst of a good tap and the mark of a missed one, the time popups, the
// flights of found items to their slots and of drops to the strip, the hint's flight from its button and
// the suggestion's highlight. The stage camera pans and zooms under the HUD, so effects that should keep
// their size on screen scale with the camera's zoom (ConsistentScale), and screen positions go through
// ScreenToWorld anew every frame, so that a flight follows its HUD target while the camera moves. It never
// changes the game; the view calls it.
class PuzzleEffect final : public engine::Component {
public:
    static constexpr float FoundDuration = 0.9f;
    // How high a found item rises (world units) in the first half of its flight.
    static constexpr float FoundRise = 2.0f;
    static constexpr float DropDuration = 0.65f;
    // A drop waits this long, plus DropStagger per place in its find's drops, once it has landed.
    static constexpr double DropDelay = 0.2;
    static constexpr double DropStagger = 0.3;
    // Where a drop's scale ends, before the zoom factor.
    static constexpr float DropEndScale = 0.35f;
    // The penalty popup stands this many units above the tap.
    static constexpr float PenaltyOffsetY = 40;
    // Scale of the suggestion burst's children, and how long the burst outlives its loop.
    static constexpr float SuggestionChildScale = 1.3f;
    static constexpr double SuggestionDestroyDelay = 0.4;

    struct Parts {
        engine::Ref<engine::Camera> mainCamera;
        // Template names: the flying sprite (root carries a PuzzleEffectMoveItem), the flying hint (a
        // PuzzleHintEffect) and the suggestion burst, whose direct children are scaled while it plays.
        std::string puzzleMoveItemPrefab;
        std::string hintPrefab;
        std::string suggestionPrefab;
        engine::Ref<engine::ParticleSystem> timeParticle;
        engine::Ref<engine::ParticleSystem> timeParticle2;
        engine::Ref<engine::ParticleSystem> tapEffect;
        engine::Ref<engine::ParticleSystem> tapEffect2;
        engine::Ref<engine::ParticleSystem> missTap;
        engine::Ref<PuzzleTimeEffect> penaltyEffect;
        engine::Ref<PuzzleTimeEffect> extendTimeEffect;
        // The highlight over the half of the stage that holds a suggested item.
        engine::Ref<engine::SpriteRenderer> suggestionEffect;
        // Screen positions are pixels to convert through the camera; otherwise they are world points.
        bool screenSpaceOverlay = false;
        // The highlight's alpha over the suggestion's progress.
        PuzzleEffectCurve suggestionCurve;
    };

    PuzzleEffect() = default;
    explicit PuzzleEffect(Parts parts) : _parts(std::move(parts)) {}

    // What Build authors beyond its defaults.
    struct BuildOptions {
        // Where the popups go (the HUD canvas); null puts them under the effect object.
        engine::GameObject* hudRoot = nullptr;
        bool screenSpaceOverlay = false;
        // World position of the extension's particles, whose screen point they then keep.
        engine::Vector3 timeParticlePosition;
    };

    // The templates the effect copies, registered by RegisterTemplates.
    static constexpr const char* MoveItemTemplate = "PuzzleEffectMoveItem";
    static constexpr const char* HintTemplate = "PuzzleHintEffect";
    static constexpr const char* HintTrailTemplate = "PuzzleHintTrail";
    static constexpr const char* HintExplosionTemplate = "PuzzleHintExplosion";
    static constexpr const char* SuggestionTemplate = "PuzzleSuggestion";

    // Authors the effect object as the puzzle scene holds it: a child "PuzzleEffect" of parent with its
    // particles, popups and highlight, working with the stage camera. It copies the templates that
    // RegisterTemplates registers, which the puzzle's registration does once at start-up.
    static PuzzleEffect& Build(engine::GameObject& parent, engine::Camera& mainCamera);
    static PuzzleEffect& Build(engine::GameObject& parent, engine::Camera& mainCamera,
                               const BuildOptions& options);
    static void RegisterTemplates(engine::TemplateRegistry& templates);

    // The shader property id of "_Brightness".
    static int32_t BrightnessId();

    // (s, s, s) with s the camera's orthographic size over the size it had on the effect's first frame.
    engine::Vector3 ConsistentScale() const;
    engine::Vector3 ScreenToWorld(engine::Vector2 screenPoint) const;
    engine::Vector3 WorldToScreen(engine::Vector3 worldPoint) const;

    void AddTapEffect(engine::Vector2 screenPosition);
    void ShowMissTap(engine::Vector3 touchWorldPos);
    void ShowPenalty(engine::Vector2 uiPosition, int32_t penaltySec);
    void PlayTimeExtendEffect(int32_t timeSec);

    // The found item flies in an arc onto its slot over 0.9 s, turning away from the side it flies to.
    // Ends as cancelled when the token is; the mover is then left for the scene to remove.
    engine::Task<void> FoundItemAnimation(Tarka::PuzzleItem& target, engine::Vector3 endScreenPos,
                                          engine::CancellationToken token);
    PuzzleEffectMoveItem* CreateFoundItemAnimation(Tarka::PuzzleItem& item, bool inverse, float duration);
    engine::Task<void> MoveEffectToScreenFromWorld(engine::Transform& target, engine::Vector2 destScreenPos,
                                                   engine::Vector3 fromWorldPos, float duration,
                                                   engine::CancellationToken token);

    // A mover showing the drop's icon (the treasure box for a treasure); it stays put until DropAnimation.
    PuzzleEffectMoveItem* CreateDroppedItemAnimation(const DroppedItemData& item);
    // The drop bounces out of startPosition, waits its turn (delayCount) and flies to the strip in 0.65 s,
    // then the mover is destroyed.
    engine::Task<void> DropAnimation(PuzzleEffectMoveItem& target, engine::Vector3 startPosition,
                                     engine::Vector3 endScreenPosition, int32_t delayCount,
                                     engine::CancellationToken token);

    // The hint flies from the screen position to the item's world position; not cancellable.
    engine::Task<void> PlayMoveHintEffect(engine::Vector3 targetPosition, engine::Vector2 screenPosition,
                                          float duration);
    engine::Task<void> EffectToWorldFromScreen(engine::Transform& target, engine::Vector3 targetPosition,
                                               engine::Vector2 screenPosition, float duration);

    engine::Task<void> PlaySuggestionEffect(float duration);
    void PlaySuggestEffect(Tarka::PuzzleItem& target, const engine::Bounds& bounds);
    void UpdateSuggestEffect(float progress);
    void FinishSuggestEffect();

    const Parts& GetParts() const { return _parts; }
    float DefaultCameraSize() const { return _defaultCameraSize; }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    // A copy of a template under the effect object, keeping the template's world placement.
    engine::GameObject* CopyTemplate(const std::string& name);

    Parts _parts;
    float _defaultCameraSize = 0;
    engine::Vector3 _timeParticlePosition;
    engine::Vector3 _timeParticleScale{1, 1, 1};
};
