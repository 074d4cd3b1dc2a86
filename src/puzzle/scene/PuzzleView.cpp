/*
 * Carries the game's decisions to the level's items, the display, the effects, the camera and the
 * sound, and sends taps the other way together with the items they hit. Init or TutorialInit has
 * to succeed first, because they build the background and the level that the other methods look
 * items up in. Animated reactions run as detached tasks, which fetch the display or the effects
 * again after a wait because the scene may have changed meanwhile. Two pieces of state link the
 * methods: the last touch places the effects of a miss or a find, and the alert flag tells
 * PauseView whether the alarm should return.
 */
#include "puzzle/scene/PuzzleView.h"

#include <utility>

#include "app/audio/AudioManager.h"
#include "app/text/Word.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/task/Awaitables.h"
#include "engine/world/Material.h"
#include "engine/world/SpriteRenderer.h"
#include "puzzle/PuzzleAssetBundle.h"
#include "puzzle/PuzzleModel.h"
#include "puzzle/PuzzleServices.h"
#include "puzzle/scene/TutorialPuzzle.h"

// Returns true only when both the background and the level are in the scene with their components
// found. On false the callers must stop, since InitCommon uses both without checking them.
bool PuzzleView::InstantiateStage(const PuzzleAssetBundle& assets) {
    auto* container = _parts.backgroundContainer.Get();
    const auto& backgroundPrefab = assets.BackgroundPrefab();
    const auto& levelPrefab = assets.LevelPrefab();
    if (!container || !backgroundPrefab || !levelPrefab) {
        engine::Log::Error("PuzzleView: the stage's background or level template is missing");
        return false;
    }
    // Both trees are built and checked before either joins the scene, so a level that fails does
    // not leave a lone background behind.
    auto backgroundTree = backgroundPrefab->Instantiate();
    auto levelTree = levelPrefab->Instantiate();
    if (!backgroundTree || !levelTree || !backgroundTree->GetComponent<StageBackground>() ||
        !levelTree->GetComponent<LevelLayout>()) {
        engine::Log::Error("PuzzleView: the stage's templates no longer build");
        return false;
    }
    engine::Engine& engine = engine::Engine::Instance();
    _stageBackground = engine.Instantiate(std::move(backgroundTree), &container->GetTransform())
                           .GetComponent<StageBackground>();
    _levelLayout =
        engine.Instantiate(std::move(levelTree), &container->GetTransform()).GetComponent<LevelLayout>();
    return true;
}

// The order matters: InitCommon uses the stage built first and stores the mode, which InitSubject
// then reads to choose names or pictures.
bool PuzzleView::Init(PuzzleModel& model) {
    if (!InstantiateStage(model.PuzzleAssetBundle())) return false;
    InitCommon(model.PuzzleParameter.ModeType, model.TargetCount());
    InitSubject(model);
    return true;
}

// Differs from Init in the slots: a tutorial shows names whatever the mode is, and its suggestion
// buttons start disabled.
bool PuzzleView::TutorialInit(puzzle::ITutorialPuzzle& model) {
    if (!InstantiateStage(model.PuzzleAssetBundle())) return false;
    InitCommon(model.PuzzleParameter.ModeType, model.TargetCount());
    PuzzleUIView* hud = UI();
    const auto& subjects = model.SubjectList();
    for (std::size_t i = 0; i < subjects.size() && hud; ++i) {
        const auto index = static_cast<std::int32_t>(i);
        hud->SetSubjectMode(index, true);
        hud->SetSubjectName(index, GetItemName(subjects[i]));
        hud->SetEnableSuggestion(index, false);
    }
    return true;
}

void PuzzleView::InitCommon(PuzzleModeType mode, std::int32_t targetCount) {
    if (PuzzleUIView* hud = UI()) hud->Init(mode, targetCount);
    _stageBackground->GetGameObject().GetTransform().SetAsFirstSibling();
    _puzzleMode = mode;
    // One material for all items: each renderer's brightness then works on its own instance of it.
    auto material = std::make_shared<engine::Material>(ItemShader);
    for (const auto& item : _levelLayout->TargetItems())
        if (item) item->SetMaterial(material);

    auto* controller = _parts.cameraController.Get();
    // Without a camera controller the stage still counts as initialised, but no taps are
    // subscribed to and no mask is set.
    if (!controller) return;
    const engine::Bounds bounds = _stageBackground->Bounds();
    // The mask darkens the stage, so it starts on only in Shadow mode; UseLantern lifts it later.
    controller->SetEnableMask(mode == PuzzleModeType::Shadow);
    controller->SetMaskSize({bounds.Size().x, bounds.Size().y});
    Subscribe(controller->OnClickAction(), [this](const TouchData& touch) { OnTouchScreen(touch); });
    const engine::Vector2 pixels = _stageBackground->SizeInPixel();
    // Converts pixels to world units at 100 pixels per unit, then halves them. A background 2000
    // pixels wide is 20 units, so the corners passed below run from -10 to 10 around the origin.
    const engine::Vector2 half{pixels.x / 100 * 0.5f, pixels.y / 100 * 0.5f};
    controller->Init(bounds.extents.y, {-half.x, -half.y}, half);
}

// Gives null when the level has no such item or the item has no renderer. The display takes null
// as no picture, which is how an empty slot looks in Silhouette mode.
std::shared_ptr<const engine::Sprite> PuzzleView::ItemSprite(std::int32_t itemId) const {
    const Tarka::PuzzleItem* item = GetPuzzleItem(itemId);
    const engine::SpriteRenderer* renderer = item ? item->SpriteRenderer() : nullptr;
    return renderer ? renderer->GetSprite() : nullptr;
}

// The position in the subject list is the slot index, so empty slots have to keep their entry with
// id 0 rather than be left out.
void PuzzleView::InitSubject(PuzzleModel& model) {
    PuzzleUIView* hud = UI();
    if (!hud) return;
    const auto& subjects = model.SubjectList();
    for (std::size_t i = 0; i < subjects.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        const std::int32_t id = subjects[i];
        if (_puzzleMode == PuzzleModeType::Silhouette) {
            hud->SetSubjectMode(index, false);
            hud->SetSubjectImage(index, ItemSprite(id));
        } else {
            hud->SetSubjectMode(index, true);
            hud->SetSubjectName(index, GetItemName(id));
        }
        hud->SetEnableSuggestion(index, model.IsAvailableSuggestion(id));
    }
}

// An empty slot's id of 0 skips the lookup, and an item without a name also gives an empty string,
// so callers need no separate case for either.
std::string PuzzleView::GetItemName(std::int32_t itemId) {
    if (itemId == 0) return {};
    return Word::PuzzleItemName(itemId).Name.value_or(std::string());
}

// Returns the first item with this id, or null when there is none or the stage is not built yet,
// so callers must check. Items already found are still returned, because finding one only
// deactivates it.
Tarka::PuzzleItem* PuzzleView::GetPuzzleItem(std::int32_t itemId) const {
    if (!_levelLayout) return nullptr;
    for (const auto& item : _levelLayout->TargetItems())
        if (item && item->ItemId() == itemId) return item.Get();
    return nullptr;
}

void PuzzleView::OnTouchScreen(const TouchData& touch) {
    // The touch is stored before it is published below: a subscriber may answer with MissTap or
    // FoundItem straight away, and both take their effect positions from it.
    _lastTouchData.ScreenPoint = touch.ScreenPoint;
    _lastTouchData.WorldPoint = touch.WorldPoint;
    // Found items stay in the list: a tap on their place still names them, and the model ignores them.
    if (_levelLayout)
        _levelLayout->CollectHitItems({touch.WorldPoint.x, touch.WorldPoint.y}, _lastTouchData.HitItems);
    else
        _lastTouchData.HitItems.clear();
    _onTouchScreen.OnNext(_lastTouchData);
}

// Accepts rules 1 to 3 and returns null for other numbers, or when no tutorial factory or parent
// node is set. A missing hint or time button does not stop it; that node is just left unset.
engine::Component* PuzzleView::AddPuzzleRule(std::int32_t ruleNumber) {
    if (ruleNumber < 1 || ruleNumber > 3) return nullptr;
    puzzle::ITutorialPuzzleFactory* tutorials = puzzle::PuzzleServices::TutorialPuzzles.Get();
    auto* parent = _parts.ruleParent.Get();
    if (!tutorials || !parent) return nullptr;
    puzzle::TutorialRuleNodes nodes;
    nodes.camera = _parts.mainCamera.Get();
    PuzzleUIView* hud = UI();
    if (hud && hud->HintButton()) nodes.hintButton = &hud->HintButton()->GetGameObject();
    if (hud && hud->TimeButton()) nodes.timeButton = &hud->TimeButton()->GetGameObject();
    nodes.subjectContainer = _parts.subjectContainer.Get();
    nodes.subject3 = _parts.subject3.Get();
    nodes.timeBase = _parts.timeContainer.Get();
    nodes.levelLayout = _levelLayout.Get();
    return tutorials->AddPuzzleRule(ruleNumber, nodes, parent->GetTransform());
}

void PuzzleView::MissTap(std::int32_t penaltyTime) {
    if (PuzzleEffect* effect = Effect()) effect->ShowMissTap(_lastTouchData.WorldPoint);
    PuzzleAudio* audio = Audio();
    // A miss without a penalty gets the miss sound. With a penalty the lost time is shown as well
    // and the penalty sound replaces the miss sound, so the two do not overlap.
    if (penaltyTime <= 0) {
        if (audio) audio->PlayMissTap();
        return;
    }
    if (PuzzleEffect* effect = Effect()) effect->ShowPenalty(_lastTouchData.ScreenPoint, penaltyTime);
    if (audio) audio->PlayPenalty();
}

// The progress bar and the sounds respond at once, while the item's flight and each drop run as
// separate tasks. The slot therefore changes later than the bar.
void PuzzleView::FoundItem(const PuzzleFoundEvent& foundEvent) {
    if (PuzzleUIView* hud = UI()) hud->SetProgress(foundEvent.Progress);
    Tarka::PuzzleItem* target = GetPuzzleItem(foundEvent.FoundItemId);
    // The tasks are not awaited, so this token, tied to the view's destruction, is what ends them
    // when the scene closes.
    const engine::CancellationToken token = DestroyCancellationToken();
    FoundItemAnimation(engine::Ref<Tarka::PuzzleItem>(target), foundEvent, token).Forget();
    const engine::Vector3 start = target ? target->GetTransform().Position() : engine::Vector3{};
    // Each drop gets its own place in the queue: two items and a treasure get 0, 1 and 2. Without
    // a target in the level the drops start from the zero vector.
    std::int32_t delay = 0;
    for (const ItemData& dropped : foundEvent.DroppedItems)
        DroppedItemAnimation(DroppedItemData(dropped, false), start, delay++, token).Forget();
    if (foundEvent.isTreasureDropped) {
        // The treasure comes last.
        DroppedItemAnimation(DroppedItemData::Treasure(), start, delay, token).Forget();
        if (PuzzleAudio* audio = Audio()) audio->PlayFoundTreasure();
    }
    if (PuzzleAudio* audio = Audio()) audio->PlayFoundItem();
}

// The event is taken by value because the task goes on after FoundItem has returned and the
// caller's event may be gone.
engine::Task<void> PuzzleView::FoundItemAnimation(engine::Ref<Tarka::PuzzleItem> target,
                                                  PuzzleFoundEvent foundEvent,
                                                  engine::CancellationToken token) {
    PuzzleUIView* hud = UI();
    if (!hud) co_return;
    const std::int32_t slot = foundEvent.SubjectIndex;
    if (target) {
        target->FinishHint();
        // It stays in the list: later taps on its place still name it.
        target->GetGameObject().SetActive(false);
    }
    if (PuzzleEffect* effect = Effect()) {
        effect->AddTapEffect({_lastTouchData.WorldPoint.x, _lastTouchData.WorldPoint.y});
        // Waiting here keeps the old subject in its slot until the item has arrived. With no
        // target or no effects there is nothing to wait for, and the slot is replaced at once.
        if (target) co_await effect->FoundItemAnimation(*target, hud->GetSubjectPosition(slot), token);
    }
    // The display is fetched again because the pointer from before the wait may no longer be
    // valid.
    hud = UI();
    if (!hud) co_return;
    if (_puzzleMode == PuzzleModeType::Silhouette)
        hud->ReplaceSubject(slot, ItemSprite(foundEvent.NewItemId));
    else
        hud->ReplaceSubject(slot, GetItemName(foundEvent.NewItemId));
    hud->SetEnableSuggestion(slot, foundEvent.Suggestion);
    if (PuzzleAudio* audio = Audio()) audio->PlayFoundItemSubject();
}

engine::Task<void> PuzzleView::DroppedItemAnimation(DroppedItemData item, engine::Vector3 startPosition,
                                                    std::int32_t delayCount,
                                                    engine::CancellationToken token) {
    PuzzleEffect* effect = Effect();
    PuzzleUIView* hud = UI();
    if (!hud) co_return;
    // If no flying object can be made, the flight is skipped and the item goes straight onto the
    // strip, so the drop is still shown.
    PuzzleEffectMoveItem* flying = effect ? effect->CreateDroppedItemAnimation(item) : nullptr;
    if (flying) {
        const engine::Vector3 destination = hud->GetDroppedItemListPos(item);
        co_await effect->DropAnimation(*flying, startPosition, destination, delayCount, token);
    }
    if (PuzzleUIView* current = UI()) current->AddDroppedItem(item);
}

// The text is written on each call, but the colours and the alarm are touched only when the alert
// state changes. Falling from 31 to 30 starts the alarm once, and 29 leaves it playing
// undisturbed.
void PuzzleView::UpdateTime(std::int32_t remainingSec) {
    PuzzleUIView* hud = UI();
    if (hud) hud->UpdateTimeText(remainingSec);
    const bool alert = remainingSec <= AlertSeconds;
    if (alert == _timeAlert) return;
    _timeAlert = alert;
    if (hud) hud->SetTimeAlert(alert);
    if (PuzzleAudio* audio = Audio()) audio->PlayTimeAlarm(alert);
}

void PuzzleView::StartHint(std::int32_t itemId) {
    if (Tarka::PuzzleItem* item = GetPuzzleItem(itemId))
        HighlightPuzzleItem(engine::Ref<Tarka::PuzzleItem>(item)).Forget();
}

engine::Task<void> PuzzleView::HighlightPuzzleItem(engine::Ref<Tarka::PuzzleItem> item) {
    // Runs to its end: after each wait it looks whether the scene is still there.
    const engine::Ref<PuzzleView> self(this);
    // The position is read before the first wait, while the item is known to exist; the effect
    // then works from this copy.
    const engine::Vector3 p = item->GetTransform().Position();
    // The camera moves only if the item lies outside the current view.
    if (auto* controller = _parts.cameraController.Get(); controller && !controller->IsInViewCircle(p))
        controller->StartCentering(p, 1, nullptr);
    if (PuzzleAudio* audio = Audio()) audio->PlayUseHint();
    PuzzleEffect* effect = Effect();
    PuzzleUIView* hud = UI();
    if (effect && hud) {
        const engine::Vector3 from = hud->GetBoosterPosition(BoosterType::Hint);
        co_await effect->PlayMoveHintEffect(p, {from.x, from.y}, 1);
    }
    // This task takes no cancellation token, so both the view and the item have to be checked
    // before they are used again.
    if (!self || !item) co_return;
    item->StartHint();
    if (PuzzleAudio* audio = Audio()) audio->PlayHintItem();
}

// Starts the item's hint at once, without the camera move, the sounds and the flying effect that
// StartHint adds.
void PuzzleView::StartTutorialHelper(std::int32_t itemId) {
    if (Tarka::PuzzleItem* item = GetPuzzleItem(itemId)) item->StartHint();
}

void PuzzleView::FinishHint(std::int32_t itemId) {
    if (Tarka::PuzzleItem* item = GetPuzzleItem(itemId)) item->FinishHint();
}

void PuzzleView::StartSuggest(const PuzzleActiveHint& suggestion) {
    Tarka::PuzzleItem* target = GetPuzzleItem(suggestion.Id());
    // The buttons are disabled even when the item turns out to be missing, so a second suggestion
    // cannot be pressed.
    if (PuzzleUIView* hud = UI()) hud->DisableAllSuggestion();
    if (!target) return;
    ShowSuggestEffect(engine::Ref<Tarka::PuzzleItem>(target), suggestion.DelayTimeSec()).Forget();
}

engine::Task<void> PuzzleView::ShowSuggestEffect(engine::Ref<Tarka::PuzzleItem> target, float delay) {
    constexpr float ZoomSeconds = 0.3f;
    const engine::Ref<PuzzleView> self(this);
    if (auto* controller = _parts.cameraController.Get())
        controller->StartZoomingAndCentering({0, 0, 0}, controller->MaxZoomSize(), ZoomSeconds);
    // The zoom's 0.3 s are part of the given delay: with a delay of 2 s, the effect below gets the
    // remaining 1.7 s.
    co_await engine::Delay(ZoomSeconds);
    // The view is checked first because Effect() is its own member and must not be called once it
    // is gone.
    PuzzleEffect* effect = self ? Effect() : nullptr;
    if (!effect) co_return;
    co_await effect->PlaySuggestionEffect(delay - ZoomSeconds);
    effect = self ? Effect() : nullptr;
    if (effect && target && _stageBackground) effect->PlaySuggestEffect(*target, _stageBackground->Bounds());
}

void PuzzleView::UpdateSuggest(float progress) {
    if (PuzzleEffect* effect = Effect()) effect->UpdateSuggestEffect(progress);
}

// The id is not needed, since the effect was given its target when ShowSuggestEffect started it.
void PuzzleView::FinishSuggest(std::int32_t) {
    if (PuzzleEffect* effect = Effect()) effect->FinishSuggestEffect();
}

// Only shows and sounds the extension; the new time reaches the clock through UpdateTime, which
// also ends the alert if the time is now above the limit.
void PuzzleView::ExtendTime(std::int32_t timeSec) {
    if (PuzzleEffect* effect = Effect()) effect->PlayTimeExtendEffect(timeSec);
    if (PuzzleAudio* audio = Audio()) audio->PlayExtendTime();
}

// The mask is the opposite of the lantern. The mode is not looked at, so passing false darkens the
// stage in any mode.
void PuzzleView::UseLantern(bool active) {
    if (auto* controller = _parts.cameraController.Get()) controller->SetEnableMask(!active);
}

void PuzzleView::PauseView(bool pause) {
    // The alert flag itself is left alone during a pause, so the end of the pause can tell whether
    // the alarm should play again.
    if (PuzzleAudio* audio = Audio()) audio->PlayTimeAlarm(!pause && _timeAlert);
    if (PuzzleUIView* hud = UI()) hud->ShowPauseScreen(pause);
}

void PuzzleView::TimeUp() {
    if (auto* audio = Nimbel::AudioManager::Instance()) audio->PauseBGM();
    if (PuzzleAudio* audio = Audio()) audio->PlayTimeUp();
    // Goes through PauseView so that the alarm stops and the pause screen appears. ReStart
    // reverses this and the music pause, and the alarm returns only if the alert still holds.
    PauseView(true);
}

void PuzzleView::ReStart() {
    if (auto* audio = Nimbel::AudioManager::Instance()) audio->ResumeBGM();
    PauseView(false);
}

void PuzzleView::Win() {
    // The alarm is stopped directly, without PauseView, so winning does not bring up the pause
    // screen.
    if (PuzzleAudio* audio = Audio()) audio->PlayTimeAlarm(false);
}
