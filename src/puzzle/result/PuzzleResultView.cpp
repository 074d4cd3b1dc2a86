/*
 * Plays a won game's result as one coroutine: the spot bar, the experience bar, the dropped items,
 * the treasure box, the present and at last OK. Init hides the parts and loads the reward video,
 * and has to run before StartResult, which starts the sequence once. Each step awaits its fades,
 * fills and popups, so the next begins only when it is through. An error in a step leads straight
 * to OK, while a cancellation ends the sequence without it. The view saves nothing itself: it
 * raises one event when a box is accepted and another when it is opened.
 */
#include "puzzle/result/PuzzleResultView.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/audio/AudioManager.h"
#include "app/device/DebugLog.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "app/text/TextManager.h"
#include "app/text/Word.h"
#include "engine/core/Engine.h"
#include "engine/input/PointerEventData.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "playerdata/assets/AssetBundleName.h"
#include "puzzle/PuzzleServices.h"
#include "puzzle/result/ResultFade.h"
#include "puzzle/result/ResultRules.h"
#include "puzzle/result/TreasureBoxDialog.h"

namespace {

constexpr float BarFadeSeconds = 0.2f;
// Lets a finished bar be read before the popup or the next bar comes.
constexpr float AfterFillSeconds = 0.4f;
constexpr float IconFadeSeconds = 0.5f;
constexpr float FriendFadeSeconds = 0.2f;
constexpr float OkFadeSeconds = 0.2f;
constexpr float PresentFlightSeconds = 1.0f;
constexpr float ResultCameraSize = 5.0f;

// A spot without a name gives an empty string, so the title and the bar still appear.
std::string SpotName(int32_t spotId) {
    return Word::SpotName(spotId).Name.value_or("");
}

// Null for a part that is not there, so that Init can pass over it.
template <class T>
engine::GameObject* ObjectOf(const engine::Ref<T>& part) {
    T* component = part.Get();
    return component ? &component->GetGameObject() : nullptr;
}

}  // namespace

void PuzzleResultView::OnDestroy() {
    _spriteLoader.Dispose();
}

// Without a button the caller gets an empty observable and can subscribe without a check.
engine::Observable<engine::Unit> PuzzleResultView::OnOk() const {
    engine::Button* ok = _parts.okButton.Get();
    return ok ? ok->OnClick() : engine::Observable<engine::Unit>();
}

void PuzzleResultView::Init(const PuzzleResult& result) {
    // The level before the game: a level-up is not given away before its popup.
    if (engine::Text* title = _parts.spotTitle.Get())
        title->SetText(SpotName(result.SpotId) + " " + Word::Lv(result.SpotLevelBefore));
    for (engine::GameObject* part :
         {ObjectOf(_parts.spotProgress), ObjectOf(_parts.userExpProgress),
          ObjectOf(_parts.friendshipProgress), ObjectOf(_parts.friendshipText), ObjectOf(_parts.okButton),
          _parts.presentEffect.Get(), _parts.presentEffectFinish.Get()}) {
        // Each step switches on its own part when its turn comes. The OK button being inactive is
        // also what keeps the back key without effect until the end.
        if (part) part->SetActive(false);
    }
    if (engine::Image* portrait = _parts.charaImage.Get()) {
        const int32_t characterId = result.TargetCharacter.CharacterId();
        _spriteLoader.ReplaceSprite(Nimbel::AssetBundleName::GetCharacterStand(characterId),
                                    std::to_string(characterId), *portrait, "");
    }
    // The template cannot hold the shared guide; the tutorial's texts point at the present through it.
    if (!_parts.guide) {
        // Created under this view, so it goes away with the screen; a guide that is already set is
        // kept.
        _parts.guide = engine::Engine::Instance().Instantiate<UIGuide>(
            Nimbel::UI::GlobalCanvas::Prefabs().UIGuide, &GetTransform());
    }
    // Fetched now, so that a video is usually ready when the box is offered.
    _rewardMoviePlayer = puzzle::ResultServices::CreateTreasureMovie();
    _rewardMoviePlayer->Load();
    if (Nimbel::AudioManager* audio = Nimbel::AudioManager::Instance()) audio->ChangeBgm(_parts.resultBgm);
}

void PuzzleResultView::StartResult(std::shared_ptr<PuzzleResult> result) {
    // A second call would run a second sequence over the same parts and offer the treasure again.
    if (_started) return;
    _started = true;
    if (engine::Camera* camera = engine::Camera::Main()) camera->SetOrthographicSize(ResultCameraSize);
    Run(ResultAnimation(std::move(result)));
}

void PuzzleResultView::OnBackKey() {
    // The key goes through the button's click, so it takes the same way as a tap and counts only
    // while the button can be pressed.
    engine::Button* ok = _parts.okButton.Get();
    if (!ok || !ok->IsActiveAndEnabled()) return;
    engine::PointerEventData press;
    ok->OnPointerClick(press);
}

engine::Task<void> PuzzleResultView::ResultAnimation(std::shared_ptr<PuzzleResult> result) {
    // Outside the try block: with no result there is nothing to show, so this error goes to the
    // caller instead of leading to OK.
    if (!result) throw std::invalid_argument("the result screen shows no result");
    bool failed = false;
    try {
        co_await SpotBar(*result);
        co_await ExperienceBar(*result);
        co_await DroppedItems(*result);
        co_await Treasure(*result);
        co_await Present(*result);
    } catch (const engine::OperationCanceledException&) {
        // The screen is gone or going, so this is neither logged as an error nor followed by OK.
        throw;
    } catch (const std::exception& error) {
        Nimbel::Common::DebugLog::Error(std::string("the result sequence stopped: ") + error.what());
        // C++ allows no co_await inside a handler, so the failure is only noted here and the rest
        // is done after it.
        failed = true;
    }
    // The player leaves through OK whatever stopped the steps; a video still waiting gives its blocker back.
    if (failed && _rewardMoviePlayer) _rewardMoviePlayer->Dispose();
    co_await ShowOk();
}

engine::Task<void> PuzzleResultView::SpotBar(const PuzzleResult& result) {
    const puzzle::SpotBarFill fill = puzzle::CalcSpotBar(result);
    ExpProgress& bar = *_parts.spotProgress;
    bar.GetGameObject().SetActive(true);
    bar.Init(SpotName(result.SpotId));
    if (fill.max) {
        // With no next stage there is nothing to fill, and the step ends without the pause or a
        // popup, even if the spot's level has risen.
        bar.SetMax();
        co_await bar.DoFadeIn(BarFadeSeconds);
        co_return;
    }
    // Set before the fade, so the bar appears at its old value. With 4 of 5 plays it comes in at
    // 0.8 and the one play then takes it to 1.0.
    bar.SetProgress(fill.playCount, fill.requiredPlayCount);
    co_await bar.DoFadeIn(BarFadeSeconds);
    co_await bar.AnimationAsync(fill.playCount, fill.requiredPlayCount, 1);
    co_await engine::Delay(AfterFillSeconds);
    if (result.SpotLevelAfter > result.SpotLevelBefore) {
        Play(_parts.levelup);
        co_await LevelupPopup::ShowStageLevelUpAsync(fill.spotId, result.SpotLevelBefore,
                                                     result.SpotLevelAfter, fill.resourceId);
    }
}

engine::Task<void> PuzzleResultView::ExperienceBar(const PuzzleResult& result) {
    const puzzle::ExperienceBarFill fill = puzzle::CalcExperienceBar(result);
    ExpProgress& bar = *_parts.userExpProgress;
    bar.GetGameObject().SetActive(true);
    bar.Init(TextManager::Get("ui_result_exp"));
    if (fill.max) {
        bar.SetMax();
        co_await bar.DoFadeIn(BarFadeSeconds);
        co_return;
    }
    // Both numbers are within the current level: 350 points in a level that runs from 200 to 400
    // are 150 of 200.
    bar.SetProgress(fill.earned, fill.span);
    bar.SetShowPlus(true);
    co_await bar.DoFadeIn(BarFadeSeconds);
    // The gain may be more than the level has left; with 100 on top of 150 of 200 the bar stops at
    // 100%, and the popup tells the rest.
    co_await bar.AnimationAsync(fill.earned, fill.span, result.Xp);
    co_await engine::Delay(AfterFillSeconds);
    if (result.LevelAfter > result.LevelBefore) {
        // Worked out before the sound and the popup, so an error here leaves neither half shown.
        std::vector<LevelupRewardData> rewards =
            puzzle::PlayerLevelRewards(result.LevelBefore, result.LevelAfter);
        Play(_parts.levelup);
        co_await LevelupPopup::ShowPlayerLevelUpAsync(result.LevelBefore, result.LevelAfter,
                                                      std::move(rewards));
    }
}

engine::Task<void> PuzzleResultView::DroppedItems(const PuzzleResult& result) {
    for (const ItemData& item : result.DroppedItems()) {
        // Presents are left for their own step, which shows one icon for all of them after the
        // treasure.
        if (item.Type == ItemType::Present) continue;
        DropItemListIcon& icon = _parts.itemIconList->AddItem(item);
        Play(_parts.showItem);
        co_await icon.FadeIn(IconFadeSeconds);
    }
}

engine::Task<void> PuzzleResultView::Treasure(const PuzzleResult& result) {
    if (result.DroppedTreasures().empty()) co_return;
    // One box is offered for a game: the first treasure in the list.
    const ItemData treasure = result.DroppedTreasures().front();
    engine::Ref<DropItemListIcon> icon(_parts.itemIconList->AddTreasure(treasure));
    Play(_parts.showItem);
    co_await icon->FadeIn(IconFadeSeconds);

    Play(_parts.confirmTreasure);
    const UIDialogResult treasureResult = co_await TreasureBoxDialog::ShowAsync();
    // Stays false when the box is declined and when the video ends without its reward; both close
    // the box.
    bool playMovieSucceeded = false;
    if (treasureResult == UIDialogResult::Ok) {
        // The choice to open counts (and is saved) before the video, whatever the video then does.
        _onTreasureAccepted.OnNext();
        Play(_parts.openTreasure);
        // Shared with the callback, so a video that ends after this coroutine has gone still
        // writes to living memory.
        auto completed = std::make_shared<bool>(false);
        auto earned = std::make_shared<bool>(false);
        // Subscribed before the video starts, so that an end reported at once is not missed.
        engine::Subscription subscription =
            _rewardMoviePlayer->OnCompleted().Subscribe([completed, earned](bool rewarded) {
                *completed = true;
                *earned = rewarded;
            });
        _rewardMoviePlayer->PlayMovie();
        // Only the player ends this wait (its own time-out included); a screen that goes meanwhile ends it
        // too, as nothing would be left to show the box.
        auto ended = [completed] { return *completed; };
        co_await engine::WaitUntil(ended);
        subscription.Dispose();
        playMovieSucceeded = *earned;
    }
    if (playMovieSucceeded) {
        // Raised before the opening animation, so the treasure is stored even if the screen goes
        // while the box is still opening.
        _onOpenTreasure.OnNext(treasure);
        co_await icon->AsyncOpenTreasure();
    } else {
        co_await icon->AsyncCloseTreasure();
        // The box is the last icon because the present is added only later; with the steps swapped
        // this would take away the present.
        _parts.itemIconList->RemoveLast();
    }
    // Reports the player's choice, not the video's outcome.
    puzzle::ResultServices::TreasureEvent(treasureResult == UIDialogResult::Ok);
    _rewardMoviePlayer->Dispose();
}

engine::Task<void> PuzzleResultView::Present(const PuzzleResult& result) {
    bool anyPresent = false;
    for (const ItemData& item : result.DroppedItems())
        anyPresent = anyPresent || item.Type == ItemType::Present;
    if (!anyPresent) co_return;
    // One icon however many presents dropped; their number appears in the text beside the
    // friendship bar.
    engine::Ref<DropItemListIcon> icon(_parts.itemIconList->AddPresent());
    Play(_parts.showItem);
    co_await icon->FadeIn(IconFadeSeconds);

    if (result.ShowPresentTutorial) {
        UIGuide* guide = _parts.guide.Get();
        engine::RectTransform* target = engine::RectTransform::Of(icon->GetGameObject());
        if (guide && target) guide->ShowHighlightAnimation(*target, false);
        static constexpr const char* Pages[][2] = {{"tutorual_result_1_body", "tutorual_result_1_ok"},
                                                   {"tutorual_result_2_body", "tutorual_result_2_ok"}};
        for (const auto& page : Pages) {
            // Fetched anew for each page; without the service the tutorial's texts are skipped and
            // the present goes on.
            puzzle::ITutorialPresent* words = puzzle::PuzzleServices::TutorialPresent.Get();
            if (!words) break;
            std::string body = TextManager::Get(page[0]);
            std::string ok = TextManager::Get(page[1]);
            // The answer's value is not used: any answer leads to the next page.
            co_await words->ShowAsync(std::move(body), std::move(ok));
        }
        // Read again, as the guide may have gone while the player was reading.
        if (UIGuide* shown = _parts.guide.Get()) shown->HideHighlightAnimation(nullptr);
    }

    const CharacterSaveData& before = result.TargetCharacter;
    const CharacterSaveData& after = result.CharacterAfter;
    const puzzle::FriendshipFill fill = puzzle::CalcFriendshipFill(before, after);
    ProgressBar& bar = *_parts.friendshipProgress;
    bar.GetGameObject().SetActive(true);
    bar.SetProgress(fill.from);
    if (engine::CanvasGroup* group = _parts.friendCanvasGroup.Get()) {
        // Made transparent first, so the fade starts from nothing; without the group the bar
        // simply stands there.
        group->SetAlpha(0);
        co_await puzzle::FadeTo(*group, 1, FriendFadeSeconds);
    }

    // The flying effect takes the icon's place. Its object is only hidden, so its position can
    // still serve as the start.
    icon->GetGameObject().SetActive(false);
    co_await PresentEffect(icon->GetTransform(), bar.GetTransform());

    if (LocalizeText* text = _parts.friendshipText.Get()) {
        text->GetGameObject().SetActive(true);
        text->SetReplaceValue(fill.added);
    }
    Play(_parts.friendShip);
    co_await bar.ProgressAnimationAsync(fill.from, fill.to, fill.duration);
    // The sound accompanies the fill and may be longer, so it is cut when the bar stops.
    if (engine::AudioSource* sound = _parts.friendShip.Get()) sound->Stop();

    if (fill.levelUp) {
        // Asked for the new level only, so rewards of earlier levels are not listed again.
        std::vector<LevelupRewardData> rewards =
            puzzle::FriendshipRewards(before.CharacterId(), after.FriendshipLevel());
        Play(_parts.levelup);
        co_await LevelupPopup::ShowCharacterLevelUpAsync(before.CharacterId(), std::move(rewards),
                                                         before.FriendshipLevel(), after.FriendshipLevel());
    }
}

engine::Task<void> PuzzleResultView::PresentEffect(engine::Transform& iconFrom, engine::Transform& iconTo) {
    engine::GameObject* effect = _parts.presentEffect.Get();
    if (!effect) co_return;
    effect->SetActive(true);
    engine::Ref<engine::Transform> moved(effect->GetTransform());
    // Both ends are read once, so the flight keeps its line even if the icon or the bar moves
    // meanwhile.
    const engine::Vector3 start = iconFrom.Position();
    const engine::Vector3 end = iconTo.Position();
    moved->SetPosition(start);
    // Holds its own reference and tests it at each step, so a tween that outlives the effect does
    // nothing.
    auto place = [moved](engine::Vector3 position) {
        if (moved) moved->SetPosition(position);
    };
    const engine::Tween flight =
        engine::Tween::FromTo<engine::Vector3>(start, end, PresentFlightSeconds, place);
    co_await flight;
    if (engine::GameObject* finish = _parts.presentEffectFinish.Get()) finish->SetActive(true);
    if (engine::GameObject* flying = _parts.presentEffect.Get()) flying->SetActive(false);
}

engine::Task<void> PuzzleResultView::ShowOk() {
    // The fade comes first and the button after it: only from then on can a tap or the back key
    // leave the screen.
    if (engine::Image* image = _parts.okImage.Get()) co_await puzzle::FadeTo(*image, 1, OkFadeSeconds);
    if (engine::Button* ok = _parts.okButton.Get()) ok->GetGameObject().SetActive(true);
}

void PuzzleResultView::Play(const engine::Ref<engine::AudioSource>& source) {
    // A sound that is not set is skipped, so the sequence runs on in silence.
    if (engine::AudioSource* sound = source.Get()) sound->Play();
}
