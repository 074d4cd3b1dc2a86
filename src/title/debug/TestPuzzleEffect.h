#pragma once

#include <cstdint>
#include <utility>

#include "app/camera/PanZoomCameraController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SpriteRenderer.h"
#include "puzzle/PuzzleItem.h"
#include "puzzle/effect/PuzzleEffect.h"

// The effect test scene's controls: a tap on the stage moves a marker there, and each button plays one of
// the puzzle's effects at the marker or on a dummy item, so that an effect can be looked at on its own.
class TestPuzzleEffect final : public engine::Component {
public:
    struct Parts {
        // Moved to each tap.
        engine::Ref<engine::SpriteRenderer> target;
        // Where the dropped-item flight ends, and where the found-item and hint flights end.
        engine::Ref<engine::RectTransform> itemTarget;
        engine::Ref<engine::RectTransform> subjectTarget;
        engine::Ref<engine::Button> addTime;
        engine::Ref<engine::Button> penalty;
        engine::Ref<engine::Button> hint;
        engine::Ref<engine::Button> found;
        engine::Ref<engine::Button> itemFound;
        engine::Ref<engine::Button> hintLoupe;
        engine::Ref<engine::Button> missTap;
        engine::Ref<Nimbel::PanZoomCameraController> cameraController;
        engine::Ref<PuzzleEffect> puzzleEffect;
        engine::Ref<Tarka::PuzzleItem> dummyItem;
    };

    static constexpr std::int32_t TestSeconds = 15;
    static constexpr float SuggestionBurstSeconds = 0.7f;
    static constexpr float SuggestSeconds = 3.0f;
    static constexpr float HintFlightSeconds = 1.0f;
    // The stage's bounds as the suggestion sees them.
    static constexpr engine::Vector3 StageSize{24.36f, 11.25f, 1};

    explicit TestPuzzleEffect(Parts parts) : _parts(std::move(parts)) {}

    // The screen point of the last tap.
    engine::Vector2 ScreenPos() const { return _screenPos; }

protected:
    void Awake() override;

private:
    engine::Vector3 Marker() const;
    void PlayHint();
    void PlayFound();
    void PlayItemFound();
    void PlayHintLoupe();

    Parts _parts;
    engine::Vector2 _screenPos;
};
