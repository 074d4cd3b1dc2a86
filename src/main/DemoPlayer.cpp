/*
 * Plays the program unattended by tapping its screen, and records whether the run reached its end.
 * Update runs the clock: it lifts the finger left down by the previous tap, waits out a pause,
 * then lets Act look at the screen once. Act hands that look to the top window's handler or, with
 * no window open, to the active scene's, and one look makes at most one tap. Screen positions from
 * Tap, TapGuided and TapWorld meet in TapScreen, which presses the finger. Stop ends the run and
 * fills the DemoResult, into which the handlers set by WatchReports also count exceptions.
 */
#include "main/DemoPlayer.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "app/dialogs/AsyncConfirm.h"
#include "app/dialogs/CommonMessage.h"
#include "app/dialogs/CommonPopup.h"
#include "app/guide/UIGuide.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/ViewAnimation.h"
#include "assets/AssetDownloadPresenter.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/InputDevice.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/task/TaskScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecycledList.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider2D.h"
#include "engine/world/SpriteRenderer.h"
#include "playerdata/UserManager.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "progression/challenge/ChallengeHintDialog.h"
#include "progression/levelup/LevelupPopup.h"
#include "progression/quest/QuestPresenter.h"
#include "progression/quest/QuestView.h"
#include "puzzle/LevelLayout.h"
#include "puzzle/PuzzleModel.h"
#include "puzzle/dialog/PuzzleTutorialDialog.h"
#include "puzzle/result/PuzzleResultPresenter.h"
#include "puzzle/result/TreasureBoxDialog.h"
#include "shop/reward/RewardDialog.h"
#include "puzzle/scene/PuzzlePresenter.h"
#include "puzzle/scene/PuzzleSubject.h"
#include "puzzle/scene/PuzzleUIView.h"
#include "puzzle/scene/PuzzleView.h"
#include "title/screen/TitlePresenter.h"
#include "title/terms/TermsOfUseDialog.h"
#include "title/webview/WebView.h"
#include "town/home/HomePresenter.h"
#include "town/home/HomeView.h"
#include "town/location/LocationCell.h"
#include "tutorial/dialog/TutorialPresentDialog.h"
#include "tutorial/dialog/TutorialReviewDialog.h"
#include "tutorial/dialog/TutorialScenarioDialog.h"
#include "tutorial/puzzle/TutorialPuzzlePopup.h"
#include "town/location/LocationPresenter.h"
#include "town/location/LocationScenarioDialog.h"
#include "town/location/LocationView.h"
#include "town/map/MapLocation.h"

using Nimbel::UI::GlobalCanvas;

namespace {

// A single finger is enough, since a press is always released before the next look at the screen.
constexpr int32_t kFinger = 0;
// The screen point of the last press, written by TapScreen and read again by Update, so that the
// finger goes up exactly where it went down.
engine::Vector2 g_point{};

// An exception_ptr can't be inspected directly, so it is thrown again and caught by type. The
// pointer must hold an exception. The fallback words are chosen to follow the callers' prefix, as
// in "unhandled exception: of unknown type".
std::string Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "of unknown type";
    }
}

void Count(DemoResult& result, const std::string& what) {
    // The old count is tested before it grows, so only the report that finds 0 stores its text:
    // after three reports the count is 3 and the text is still the first one's.
    if (result.exceptions++ == 0) result.firstException = what;
}

// Passes null through, so a caller can hand over a part that may be unset and leave the check to
// Tap, which stops the demo for a null rect.
engine::RectTransform* RectOf(engine::Component* component) {
    return component ? engine::RectTransform::Of(component->GetGameObject()) : nullptr;
}

// The root object of the active scene that carries T; null when none does.
template <class T>
T* SceneRoot(const std::string& name) {
    const engine::Scene& active = engine::Engine::Instance().GetScenes().ActiveScene();
    for (std::size_t i = 0; i < active.RootCount(); ++i) {
        // The first root with the name decides: if it lacks T the result is null, and later roots
        // of the same name are not tried.
        if (active.GetRoot(i).Name() == name) return active.GetRoot(i).GetComponent<T>();
    }
    return nullptr;
}

// Null counts as not shown, so callers can pass unset parts. The whole hierarchy is asked, because
// an object that is itself active is still hidden under an inactive parent.
bool Shown(const engine::GameObject* object) {
    return object && object->ActiveInHierarchy();
}

// Only the component's object is considered, not whether the component itself is enabled.
bool Shown(const engine::Component* part) {
    return part && Shown(&part->GetGameObject());
}

// What a subject slot asks for: the item's name, or its picture in the silhouette mode; neither while
// the slot is empty.
struct Subject {
    std::string name;
    std::shared_ptr<const engine::Sprite> picture;
};

// The label is tried before the picture. A label that is shown but empty doesn't count, so the
// slot can still answer with its picture; a filled label wins even when a picture is up as well.
std::optional<Subject> AskedFor(const PuzzleSubject* slot) {
    if (!Shown(slot)) return std::nullopt;
    const PuzzleSubject::Parts& parts = slot->GetParts();
    if (Shown(parts.label.Get()) && !parts.label->GetText().empty())
        return Subject{parts.label->GetText(), nullptr};
    if (Shown(parts.image.Get()) && parts.image->GetSprite()) return Subject{{}, parts.image->GetSprite()};
    return std::nullopt;
}

}  // namespace

// Both handlers hold their own shared_ptr to the result, so it lives as long as they stay
// installed, even if the caller lets go of it.
void DemoResult::WatchReports(const std::shared_ptr<DemoResult>& result) {
    engine::Engine::Instance().SetExceptionHandler([result](std::exception_ptr error) {
        const std::string what = Describe(error);
        std::fprintf(stderr, "engine: unhandled exception: %s\n", what.c_str());
        Count(*result, "unhandled exception: " + what);
    });
    // Exceptions from tasks arrive by a separate route, so they need a handler of their own; both
    // add to the same count, and the first from either side is the one kept.
    engine::SetUnobservedExceptionReporter([result](std::exception_ptr error) {
        const std::string what = Describe(error);
        engine::Log::Error("unobserved task exception: " + what);
        Count(*result, "unobserved task exception: " + what);
    });
}

// Stopping short is reported ahead of exceptions, so a run that did both names only the stop. An
// empty reason there means that Stop never ran.
std::optional<std::string> DemoResult::Failure() const {
    if (!reachedEnd)
        return "the demo stopped short of its end: " +
               (reason.empty() ? "the program was stopped first" : reason);
    if (exceptions == 0) return std::nullopt;
    // One exception gives "1 exception: " and its text; three give "3 exceptions, the first: " and
    // the text of the first.
    return "the demo reached its end, but the engine reported " + std::to_string(exceptions) +
           (exceptions == 1 ? " exception: " : " exceptions, the first: ") + firstException;
}

// One step per frame. A look that taps nothing leaves _wait at 0, so the next frame looks again;
// this is how the handlers wait for something simply by returning.
void DemoPlayer::Update() {
    if (_stopped) return;
    ++_frames;
    // The release comes before the time limit is checked, so the demo doesn't end with a finger
    // still down. A press in frame 100 is lifted in frame 101, the pause of 30 uses up frames 102
    // to 131, and the next look falls in frame 132.
    if (_fingerDown) {
        engine::InputDevice::TouchUp(kFinger, g_point);
        _fingerDown = false;
        _wait = Pause;
        return;
    }
    // Tested with >= because the exact frame may be skipped: if frame 36000 goes to lifting the
    // finger, the stop comes in frame 36001. This limit also ends waits that have no limit of
    // their own, such as a download that doesn't finish.
    if (_frames >= MaxFrames) {
        Stop("the road's end was not reached in " + std::to_string(MaxFrames) + " frames");
        return;
    }
    if (_wait > 0) {
        --_wait;
        return;
    }
    Act();
}

// The order matters: a transition or connection blocks everything, a window hides the scene
// beneath it, and only then is the scene itself played. A scene with none of the three names gets
// no tap, and the demo waits.
void DemoPlayer::Act() {
    const std::string& scene = engine::Engine::Instance().GetScenes().ActiveSceneName();
    // Whatever interrupts the home screen sets this back to -1, so the settling time is counted
    // afresh on return and not from an earlier visit.
    if (scene != "Home") _homeQuietSince = -1;
    if (SceneTransitionManager::Instance().IsTransitioning() || GlobalCanvas::IsConnecting()) {
        _homeQuietSince = -1;
        return;
    }
    if (auto* top = dynamic_cast<engine::Component*>(GlobalCanvas::UIStack().Top())) {
        _homeQuietSince = -1;
        auto* animation = top->GetGameObject().GetComponent<Nimbel::UI::ViewAnimation>();
        // A window that is still moving is left alone, since a position read now could be wrong by
        // the time the finger lands.
        if (animation && animation->IsRunningAnimation()) return;
        ActOnWindow(*top);
        return;
    }
    if (scene == "Title")
        ActOnTitle();
    else if (scene == "Home")
        ActOnHome();
    else if (scene == PuzzlePresenter::SceneName)
        ActOnPuzzle();
}

void DemoPlayer::ActOnWindow(engine::Component& top) {
    // Guides come before the window's own answer: while an arrow is up, even one still animating,
    // the window's usual button must not be tapped.
    if (ActOnGuide(top.GetGameObject(), top.GetGameObject().Name())) return;
    if (auto* terms = dynamic_cast<TermsOfUseDialog*>(&top)) {
        ActOnTerms(*terms);
    } else if (auto* page = dynamic_cast<WebView*>(&top)) {
        Tap(RectOf(page->GetParts().closeButton.Get()), "Close");
    } else if (auto* message = dynamic_cast<CommonMessage*>(&top)) {
        Tap(RectOf(message->GetParts().ok.Get()), "OK");
    } else if (auto* popup = dynamic_cast<CommonPopup*>(&top)) {
        Tap(RectOf(popup->GetParts().ok.Get()), "OK");
    } else if (auto* confirm = dynamic_cast<AsyncConfirm*>(&top)) {
        Tap(RectOf(confirm->GetParts().okButton.Get()), "OK");
    } else if (dynamic_cast<AssetDownloadPresenter*>(&top)) {
        // The download runs by itself and closes its window once it is done.
    } else if (auto* story = dynamic_cast<LocationScenarioDialog*>(&top)) {
        Tap(RectOf(story->GetParts().close.Get()), "Close");
    } else if (auto* window = dynamic_cast<LocationPresenter*>(&top)) {
        ActOnLocationWindow(*window);
    } else if (auto* introduction = dynamic_cast<PuzzleTutorialDialog*>(&top)) {
        Tap(RectOf(introduction->GetParts().ok.Get()), "OK");
    } else if (auto* result = dynamic_cast<PuzzleResultPresenter*>(&top)) {
        ActOnResultScreen(*result);
    } else if (auto* levelUp = dynamic_cast<LevelupPopup*>(&top)) {
        Tap(RectOf(levelUp->GetParts().okButton.Get()), "OK");
    } else if (auto* box = dynamic_cast<TreasureBoxDialog*>(&top)) {
        // The box opens behind a video: the demo plays no videos.
        Tap(RectOf(box->GetParts().cancelButton.Get()), "Cancel");
    } else if (auto* story = dynamic_cast<TutorialScenarioDialog*>(&top)) {
        Tap(RectOf(story->GetParts().close.Get()), "the story page's button");
    } else if (auto* review = dynamic_cast<TutorialReviewDialog*>(&top)) {
        ActOnReview(*review);
    } else if (auto* present = dynamic_cast<TutorialPresentDialog*>(&top)) {
        Tap(RectOf(present->GetParts().okButton.Get()), "OK");
    } else if (auto* popup = dynamic_cast<TutorialPuzzlePopup*>(&top)) {
        Tap(RectOf(popup->GetParts().next.Get()), "the puzzle word's button");
    } else if (auto* reward = dynamic_cast<RewardDialog*>(&top)) {
        Tap(RectOf(reward->GetParts().close.Get()), "Close");
    } else if (auto* hint = dynamic_cast<ChallengeHintDialog*>(&top)) {
        Tap(RectOf(hint->GetParts().close.Get()), "Close");
    } else if (auto* quests = dynamic_cast<QuestPresenter*>(&top)) {
        ActOnQuestWindow(*quests);
    } else {
        // Stopping at once names the window in the result; waiting would only run into the frame
        // limit with a less useful reason.
        Stop("it does not know the window " + top.GetGameObject().Name());
    }
}

void DemoPlayer::ActOnTerms(TermsOfUseDialog& terms) {
    if (!_termsRead) {
        // Set before the tap, so the next look at the terms agrees to them. It is not cleared
        // again, so terms shown a second time are agreed to directly.
        _termsRead = true;
        Tap(RectOf(terms.GetParts().termsOfUse.Get()), "the terms of use page");
    } else {
        Tap(RectOf(terms.GetParts().agree.Get()), "Agree");
    }
}

void DemoPlayer::ActOnLocationWindow(LocationPresenter& window) {
    // A different window starts with nothing chosen. The count of map taps is cleared too, because
    // an open window shows that the last tap on a location worked.
    if (_locationWindow.Get() != &window) {
        _locationWindow = &window;
        _spotChosen = false;
        _goTaps = 0;
        _locationTaps = 0;
    }
    LocationView* view = window.View();
    // Without a view there is nothing to tap yet, so the next frame looks again without using up a
    // go tap.
    if (!view) return;
    if (!_spotChosen) {
        LocationCell* released = SpotToChoose(*view);
        if (!released) {
            Stop("the location window shows no released spot");
            return;
        }
        // From here on, looks at this window tap go; the spot is not chosen a second time.
        _spotChosen = true;
        const engine::Text* title = released->GetParts().title.Get();
        Tap(RectOf(released->TouchArea()), "the spot " + (title ? title->GetText() : std::string()));
        return;
    }
    // Three taps on go are allowed; a fourth look that still finds this window waiting for go ends
    // the demo.
    if (_goTaps >= MaxGoTaps) {
        Stop("go was tapped " + std::to_string(_goTaps) + " times without starting the puzzle");
        return;
    }
    ++_goTaps;
    Tap(RectOf(view->GetParts().goButton.Get()), "Go");
}

void DemoPlayer::ActOnQuestWindow(QuestPresenter& window) {
    // The tutorial's quest window is answered by its guide alone.
    if (!UserManager::Instance().IsTutorialFinished()) return;
    if (_questWindow.Get() != &window) {
        // The time is taken only when the window is first seen. Taking it on each look would keep
        // the elapsed frames at 0, and an empty list would hold the window open.
        _questWindow = &window;
        _questWindowSince = _frames;
    }
    const QuestView* view = window.View();
    if (!view) return;
    // The player reads the list once the quests' status has filled it, or after a while without one.
    const engine::RecycledList* list = view->GetParts().scroller.Get();
    const bool listed = list && list->NumberOfCells() > 0;
    // An empty list is given 180 frames: a window first seen in frame 1000 is closed from frame
    // 1180 on, while one with a listed quest is closed at once.
    if (!listed && _frames - _questWindowSince < QuestReadFrames) return;
    Tap(RectOf(view->GetParts().closeButton.Get()), "Close");
}

void DemoPlayer::ActOnResultScreen(PuzzleResultPresenter& result) {
    // The OK button comes once the screen's sequence has played.
    const PuzzleResultView* view = result.View();
    engine::Button* ok = view ? view->GetParts().okButton.Get() : nullptr;
    // Returning without a tap leaves the pause at 0, so the button is looked for in every frame
    // until it shows.
    if (!Shown(ok)) return;
    // A tutorial stage is not the road's puzzle: the road goes on after the tutorial.
    _puzzleCleared = UserManager::Instance().IsTutorialFinished();
    Tap(RectOf(ok), "OK");
}

void DemoPlayer::ActOnTitle() {
    auto* presenter = SceneRoot<TitlePresenter>("Title");
    // A tap counts towards the limit, so none is made until the presenter has started and its
    // model exists and is no longer loading.
    if (!presenter || !presenter->IsStarted() || !presenter->Model() || presenter->Model()->IsLoading())
        return;
    if (_titleTaps >= MaxTitleTaps) {
        Stop("the title was tapped " + std::to_string(_titleTaps) + " times without reaching home");
        return;
    }
    // Counted over the whole run, with no reset when a window opens in between.
    ++_titleTaps;
    engine::Transform* tapScreen = presenter->GetTransform().Find("TapScreen");
    // A missing TapScreen object becomes a null rect, which makes Tap end the demo.
    Tap(tapScreen ? engine::RectTransform::Of(tapScreen->GetGameObject()) : nullptr, "the title screen");
}

// The checks run in a fixed order: settle, tutorial, finished puzzle, tap limit, then a new
// location. The finished puzzle must come before the search, or the demo would set out on another
// one.
void DemoPlayer::ActOnHome() {
    // A moment on the quiet home screen first: its load has ended, its drops have flown.
    if (_homeQuietSince < 0) _homeQuietSince = _frames;
    // Home first seen quiet in frame 500 is acted on from frame 560. A tap that opens nothing
    // doesn't restart this wait, so the retry follows after the normal pause.
    if (_frames - _homeQuietSince < HomeSettleFrames) return;
    if (!UserManager::Instance().IsTutorialFinished()) {
        ActOnTutorialHome();
        return;
    }
    if (_puzzleCleared) {
        // The one call that passes true, and so the only way for the result to count as having
        // reached its end.
        Stop("the player is back at home after clearing a puzzle", true);
        return;
    }
    if (_locationTaps >= MaxLocationTaps) {
        Stop("a location was tapped " + std::to_string(_locationTaps) + " times without reaching a puzzle");
        return;
    }
    MapLocation* location = LocationToOpen(engine::Engine::Instance().GetScenes().ActiveScene());
    if (location) {
        TapLocation(*location);
        return;
    }
    // A spot that the tutorial's quest released reaches the player with the quests' status, which the
    // quest window fetches: a newcomer who finds no open location looks there once.
    auto* home = SceneRoot<HomePresenter>(HomePresenter::RootName);
    HomeView* view = home ? home->View() : nullptr;
    // On the second time here the quest window has already been visited and the map still offers
    // nothing, so the demo gives up.
    if (_questsLooked || !view) {
        Stop("no location on the town map is open");
        return;
    }
    // Set before the tap. Once the quest window closes, home settles again and the map is searched
    // once more before the demo can stop.
    _questsLooked = true;
    Tap(RectOf(view->GetParts().questButton.Get()), "Quest");
}

// The location must have a Collider2D, as its offset is read without a check. Both callers get
// their location from searches that skip those without one.
void DemoPlayer::TapLocation(MapLocation& target) {
    MapLocation* location = &target;
    ++_locationTaps;
    const MapLocation::Parts& parts = location->GetParts();
    const engine::Vector2 offset = location->GetGameObject().GetComponent<engine::Collider2D>()->Offset();
    const std::string name = parts.name && !parts.name->GetText().empty()
                                 ? parts.name->GetText()
                                 : "location " + std::to_string(location->LocationId());
    // The tap aims at the collider's centre, not the object's origin. The offset is local to the
    // location, so its transform turns it into a world point.
    TapWorld(engine::Camera::Main(), location->GetTransform().TransformPoint({offset.x, offset.y, 0}),
             name + " on the town map");
}

void DemoPlayer::ActOnPuzzle() {
    auto* presenter = SceneRoot<PuzzlePresenter>(PuzzlePresenter::RootName);
    const PuzzleView* view = presenter ? presenter->View() : nullptr;
    // A presenter or view that isn't there yet means waiting for the next frame, not a stop.
    if (!view) return;
    if (presenter->TutorialModel()) {
        // A tutorial stage guides its taps: the arrow's target (an item, the hint), else what a slot asks.
        if (ActOnSceneGuide("the stage")) return;
    } else {
        // Taps count once the opening is over and until the last item is found.
        const PuzzleModel* model = presenter->Model();
        if (!model || model->State() != PuzzleGameState::Playing) return;
    }
    const PuzzleUIView* hud = view->UI();
    const LevelLayout* level = view->Level();
    if (!hud || !level) return;
    Tarka::PuzzleItem* item = ItemToFind(*hud, *level);
    // None while every slot changes to its next item: the next look finds one.
    if (!item) return;
    const engine::Vector2 centre = item->RectInCamera().Center();
    TapWorld(view->GetParts().mainCamera.Get(), {centre.x, centre.y, 0},
             PuzzleView::GetItemName(item->ItemId()) + " in the stage");
}

// True means the guide has settled this look, whether by a tap, a stop or waiting for its
// animation, and the caller must do nothing more. False means that no guide is up.
bool DemoPlayer::ActOnGuide(engine::GameObject& root, const std::string& where) {
    UIGuide* guide = GuideShown(root);
    if (!guide || guide->IsAnimation()) return guide != nullptr;
    // The element it was shown at, where it is now (a window may have slid in since), else its point.
    engine::RectTransform* target = guide->PointedTarget();
    const std::string what =
        (target ? target->GetGameObject().Name() + ", which the guide points at" : "what the guide points at") +
        " in " + where;
    // Taps are counted by description, which includes where the target is, so a button of the same
    // name in another window starts again at 1. Eight taps in a row are made; the ninth look at
    // the same target stops the demo.
    _guideTaps = what == _lastGuided ? _guideTaps + 1 : 1;
    _lastGuided = what;
    if (_guideTaps > MaxGuideTaps) {
        Stop(what + " was tapped " + std::to_string(MaxGuideTaps) + " times in vain");
        return true;
    }
    if (target)
        Tap(target, what);
    else
        TapGuided(*guide, *guide->PointedAt(), what);
    // PointedAt can be read without a check above, since GuideShown returns only a guide that has
    // such a point.
    return true;
}

bool DemoPlayer::ActOnSceneGuide(const std::string& where) {
    const engine::Scene& scene = engine::Engine::Instance().GetScenes().ActiveScene();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        // Ends at the first root whose guide took the look; going on could press a second time in
        // the same frame.
        if (ActOnGuide(scene.GetRoot(i), where)) return true;
    }
    return false;
}

void DemoPlayer::ActOnReview(TutorialReviewDialog& review) {
    const TutorialReviewDialog::Parts& parts = review.GetParts();
    // Next turns the first page; the second is read to its end and closed.
    if (Shown(parts.first.Get()))
        Tap(RectOf(parts.next.Get()), "Next");
    else
        Tap(RectOf(parts.close.Get()), "Close");
}

void DemoPlayer::ActOnTutorialHome() {
    const engine::Scene& scene = engine::Engine::Instance().GetScenes().ActiveScene();
    // An arrow takes precedence over the map's guide mark, so the location is tapped only when no
    // guide is up.
    if (ActOnSceneGuide("the home screen")) return;
    if (MapLocation* location = GuidedLocation(scene)) {
        if (_locationTaps >= MaxLocationTaps) {
            Stop("the guided location was tapped " + std::to_string(_locationTaps) + " times in vain");
            return;
        }
        TapLocation(*location);
    }
    // Otherwise the tutorial's next step is on its way (a gift falling, a dialog to come).
}

UIGuide* DemoPlayer::GuideShown(engine::GameObject& root) {
    std::vector<UIGuide*> guides;
    root.GetComponentsInChildren(guides);
    for (UIGuide* guide : guides) {
        if (guide->PointedAt()) return guide;
    }
    return nullptr;
}

MapLocation* DemoPlayer::GuidedLocation(const engine::Scene& scene) {
    std::vector<MapLocation*> locations;
    // Each root's locations have to be added to the same vector for the search below to cover the
    // whole scene.
    for (std::size_t i = 0; i < scene.RootCount(); ++i) scene.GetRoot(i).GetComponentsInChildren(locations);
    for (MapLocation* location : locations) {
        if (Shown(location->GetParts().guideMark.Get()) &&
            location->GetGameObject().GetComponent<engine::Collider2D>())
            return location;
    }
    return nullptr;
}

MapLocation* DemoPlayer::LocationToOpen(const engine::Scene& scene) {
    std::vector<MapLocation*> locations;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) scene.GetRoot(i).GetComponentsInChildren(locations);
    for (MapLocation* location : locations) {
        // The collider is required here because TapLocation reads its offset unchecked. A marked
        // location without one is passed over in favour of the next.
        if (Shown(location->GetParts().spotMark.Get()) &&
            location->GetGameObject().GetComponent<engine::Collider2D>())
            return location;
    }
    return nullptr;
}

LocationCell* DemoPlayer::SpotToChoose(const LocationView& view) {
    const engine::RecycledList* list = view.GetParts().scroller.Get();
    // A null list skips the loop. The walk ends at the first index without a cell, so if cell 0 is
    // locked and cell 1 is not, cell 1 is returned and later ones are not examined.
    for (std::int32_t index = 0; list; ++index) {
        engine::ListCell* cell = list->GetCellViewAtDataIndex(index);
        if (!cell) break;
        auto* spot = dynamic_cast<LocationCell*>(cell);
        if (spot && !Shown(spot->GetParts().lockedBase.Get())) return spot;
    }
    return nullptr;
}

// Slots are tried in order, and a slot whose item isn't on show gives way to the next. With the
// first slot empty and the second asking for a shown item, the second slot's item is returned.
Tarka::PuzzleItem* DemoPlayer::ItemToFind(const PuzzleUIView& hud, const LevelLayout& level) {
    for (const auto& slot : hud.GetParts().subjectNames) {
        const std::optional<Subject> subject = AskedFor(slot.Get());
        if (!subject) continue;
        for (const auto& item : level.TargetItems()) {
            if (!Shown(item.Get())) continue;
            const engine::SpriteRenderer* renderer = item->SpriteRenderer();
            // In picture mode the item must use the very same sprite object; another sprite that
            // merely looks alike does not match. In name mode the item's id is turned into its
            // name and compared with the slot's text.
            const bool matches = subject->picture ? renderer && renderer->GetSprite() == subject->picture
                                                  : PuzzleView::GetItemName(item->ItemId()) == subject->name;
            if (matches) return item.Get();
        }
    }
    return nullptr;
}

// Turns the rect's centre from local to world to screen coordinates. The centre is used because
// the transform's origin may lie elsewhere: in a rect running from 0 to 100 it sits at the edge,
// while the centre is at 50.
void DemoPlayer::Tap(engine::RectTransform* rect, const std::string& what) {
    if (!rect) {
        Stop(what + " is not on screen");
        return;
    }
    engine::Canvas* canvas = engine::Canvas::Find(rect->GetGameObject());
    // The root canvas is refreshed before the rect and camera are read, so the tap aims at the
    // layout as it stands after the refresh.
    if (canvas) canvas->RootCanvas().Refresh();
    engine::Camera* camera = canvas ? canvas->EventCamera() : nullptr;
    const engine::Vector2 centre = rect->GetRect().Center();
    TapScreen(engine::RectTransform::WorldToScreenPoint(
                  camera, rect->GetTransform().TransformPoint({centre.x, centre.y, 0})),
              what);
}

// For a guide that has a point but no target element. The point is already in world coordinates,
// so only the step to the screen remains, through the camera of the guide's own canvas.
void DemoPlayer::TapGuided(const UIGuide& guide, engine::Vector2 world, const std::string& what) {
    engine::Canvas* canvas = engine::Canvas::Find(guide.GetGameObject());
    if (canvas) canvas->RootCanvas().Refresh();
    engine::Camera* camera = canvas ? canvas->EventCamera() : nullptr;
    TapScreen(engine::RectTransform::WorldToScreenPoint(camera, {world.x, world.y, 0}), what);
}

void DemoPlayer::TapWorld(const engine::Camera* camera, engine::Vector3 world, const std::string& what) {
    if (!camera) {
        Stop(what + " is not on screen: no camera shows it");
        return;
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    // A world point may lie outside the camera's view, where a tap would miss. The edges count as
    // inside: at a width of 1080, x = 1080 is tapped and x = 1081 stops the demo.
    if (screen.x < 0 || screen.y < 0 || screen.x > static_cast<float>(engine::Screen::Width()) ||
        screen.y > static_cast<float>(engine::Screen::Height())) {
        Stop(what + " is not on screen");
        return;
    }
    TapScreen({screen.x, screen.y}, what);
}

// Only presses. The next Update sees _fingerDown and releases at g_point, so press and release
// fall in separate frames.
void DemoPlayer::TapScreen(engine::Vector2 point, const std::string& what) {
    g_point = point;
    engine::Log::Info("player taps " + what);
    engine::InputDevice::TouchDown(kFinger, g_point);
    _fingerDown = true;
}

void DemoPlayer::Stop(const std::string& why, bool reachedEnd) {
    // Makes further Updates return at once, so the outcome written here isn't replaced while the
    // program shuts down. No finger is down at this point: Update lifts it before anything can
    // stop the demo, and a look that stops makes no tap.
    _stopped = true;
    engine::Log::Info("the demo ends: " + why);
    // The result is optional; without one the reason is only logged. On success the reason is left
    // empty, since Failure reads it only for a run that stopped short.
    if (_result) {
        _result->reachedEnd = reachedEnd;
        _result->reason = reachedEnd ? std::string() : why;
    }
    engine::Application::RequestStop();
}
