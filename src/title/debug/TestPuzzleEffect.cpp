/*
 * Connects the effect test scene's controls on waking. A tap stores its screen point and moves the
 * marker; the buttons then play from that state, the penalty at the screen point and the miss,
 * found and drop effects at the marker. The private play methods dereference the effect unchecked,
 * so it must be alive when a button is pressed.
 */
#include "title/debug/TestPuzzleEffect.h"

#include <functional>

#include "engine/tween/Tween.h"
#include "puzzle/strip/DroppedItemData.h"

void TestPuzzleEffect::Awake() {
    // Skips a button that is not set and ends the subscription with this component.
    auto bind = [this](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        if (engine::Button* target = button.Get())
            target->OnClick()
                .Subscribe([action = std::move(action)](const engine::Unit&) { action(); })
                .AddTo(DestroyCancellationToken());
    };
    if (auto* camera = _parts.cameraController.Get()) {
        camera->OnClickAction()
            .Subscribe([this](const TouchData& tap) {
                if (auto* marker = _parts.target.Get()) marker->GetTransform().SetPosition(tap.WorldPoint);
                _screenPos = tap.ScreenPoint;
            })
            .AddTo(DestroyCancellationToken());
    }
    PuzzleEffect* effect = _parts.puzzleEffect.Get();
    // Without an effect no button is bound, but the tap handling above stays in place.
    if (!effect) return;
    bind(_parts.addTime, [effect] { effect->PlayTimeExtendEffect(TestSeconds); });
    bind(_parts.penalty, [this, effect] { effect->ShowPenalty(_screenPos, TestSeconds); });
    bind(_parts.hint, [this] { PlayHint(); });
    bind(_parts.found, [this] { PlayFound(); });
    bind(_parts.itemFound, [this] { PlayItemFound(); });
    bind(_parts.hintLoupe, [this] { PlayHintLoupe(); });
    bind(_parts.missTap, [this, effect] { effect->ShowMissTap(Marker()); });
}

engine::Vector3 TestPuzzleEffect::Marker() const {
    const engine::SpriteRenderer* marker = _parts.target.Get();
    return marker ? marker->GetTransform().Position() : engine::Vector3{};
}

void TestPuzzleEffect::PlayHint() {
    PuzzleEffect& effect = *_parts.puzzleEffect;
    effect.PlaySuggestionEffect(SuggestionBurstSeconds).Forget();
    Tarka::PuzzleItem* item = _parts.dummyItem.Get();
    if (!item) return;
    // The bounds are centred on the origin, so an item at x = 2 stands right of the middle.
    effect.PlaySuggestEffect(*item, engine::Bounds({0, 0, 0}, StageSize));
    // The tween runs for 3 s, and the effect may be destroyed meanwhile, so the callbacks ask this
    // handle each time instead of keeping the plain reference.
    engine::Ref<PuzzleEffect> handle(effect);
    engine::Tween::FromTo<float>(0, 1, SuggestSeconds,
                                 [handle](float value) {
                                     if (PuzzleEffect* target = handle.Get())
                                         target->UpdateSuggestEffect(value);
                                 })
        .SetTarget(this)
        .OnComplete([handle] {
            if (PuzzleEffect* target = handle.Get()) target->FinishSuggestEffect();
        });
}

void TestPuzzleEffect::PlayFound() {
    PuzzleEffect& effect = *_parts.puzzleEffect;
    const engine::Vector3 marker = Marker();
    // The burst needs just the marker, so it plays even when the item or the slot is missing and
    // no flight follows.
    effect.AddTapEffect({marker.x, marker.y});
    Tarka::PuzzleItem* item = _parts.dummyItem.Get();
    const engine::RectTransform* slot = _parts.subjectTarget.Get();
    if (!item || !slot) return;
    engine::Run(effect.FoundItemAnimation(*item, slot->GetTransform().Position()),
                DestroyCancellationToken());
}

void TestPuzzleEffect::PlayItemFound() {
    PuzzleEffect& effect = *_parts.puzzleEffect;
    const engine::RectTransform* strip = _parts.itemTarget.Get();
    DroppedItemData drop;
    drop.Data = ItemData(ItemType::Heart, 0, 1);
    drop.IsTreasure = false;
    PuzzleEffectMoveItem* mover = effect.CreateDroppedItemAnimation(drop);
    if (!mover || !strip) return;
    engine::Run(effect.DropAnimation(*mover, Marker(), strip->GetTransform().Position(), 1),
                DestroyCancellationToken());
}

void TestPuzzleEffect::PlayHintLoupe() {
    PuzzleEffect& effect = *_parts.puzzleEffect;
    Tarka::PuzzleItem* item = _parts.dummyItem.Get();
    const engine::RectTransform* slot = _parts.subjectTarget.Get();
    if (!item || !slot || !item->SpriteRenderer()) return;
    // Despite its name, this is not where the flight ends: the hint arrives at the first argument,
    // the item's sprite.
    const engine::Vector3 to = slot->GetTransform().Position();
    effect
        .PlayMoveHintEffect(item->SpriteRenderer()->GetTransform().Position(), {to.x, to.y},
                            HintFlightSeconds)
        .Forget();
}
