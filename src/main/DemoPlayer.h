#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Camera;
class RectTransform;
class Scene;
}  // namespace engine
namespace Tarka {
class PuzzleItem;
}
class LevelLayout;
class LocationCell;
class LocationPresenter;
class LocationView;
class MapLocation;
class PuzzleResultPresenter;
class QuestPresenter;
class PuzzleUIView;
class TermsOfUseDialog;
class TutorialReviewDialog;
class UIGuide;

// What the demo came to, for the program's exit status once the run has ended.
struct DemoResult {
    bool reachedEnd = false;
    // Why the demo stopped short; empty while it runs and once it reached its end.
    std::string reason;
    // The exceptions the engine and the tasks reported, and the first of them.
    int exceptions = 0;
    std::string firstException;

    // From now until the engine is reset, what the engine and the tasks report is counted into `result`
    // and still told as their defaults tell it.
    static void WatchReports(const std::shared_ptr<DemoResult>& result);
    // Why the demo failed, in one line: it stopped short of its end, or an exception was reported on
    // the way; none when it reached its end cleanly.
    std::optional<std::string> Failure() const;
};

// The program's demo run (`game --demo`): a player who plays the road from a fresh install as a newcomer
// would. It taps the title, reads and agrees to the terms of use, closes every message with its OK and
// confirms each download; at home it taps an open location on the town map (when none is, it looks into
// the quest window once, whose quests' status may release one), chooses the location's first
// released spot and taps go; in the puzzle it finds each item the subjects name and taps where it lies; it
// goes through the result screen, declining a treasure box's video and closing each level-up, taps OK and
// stops the program once the home screen has settled again after a puzzle past the tutorial. Through the
// tutorial it follows each guide's arrow to its target (a location under the town's guide mark, a menu
// button, a window's button, a stage's item or hint), turns the story and review pages and closes its
// words, rewards and presents. It stops early when the road leads nowhere (the
// title or a location tapped three times in vain, a window it does not know, the time up). It taps
// through the touch input as a finger does, one tap at a time once nothing moves on screen, and logs
// each tap.
class DemoPlayer final : public engine::Component {
public:
    static constexpr const char* ObjectName = "DemoPlayer";

    explicit DemoPlayer(std::shared_ptr<DemoResult> result) : _result(std::move(result)) {}
    static constexpr int32_t MaxTitleTaps = 3;
    static constexpr int32_t MaxLocationTaps = 3;
    static constexpr int32_t MaxGoTaps = 3;
    // Taps in a row on the same guided target; a moving target (an item) may take a few.
    static constexpr int32_t MaxGuideTaps = 8;
    // Ten minutes at 60 frames a second: the title, the tutorial's walks and stages, a whole puzzle and
    // its result, and home again.
    static constexpr int64_t MaxFrames = 60 * 600;
    // Frames between the end of one tap and the next look at the screen.
    static constexpr int32_t Pause = 30;
    // Frames the home stays quiet (no window, no scene change) before the player acts on it.
    static constexpr int32_t HomeSettleFrames = 60;
    // Frames the quest window may take to list its quests before the player closes it anyway.
    static constexpr int32_t QuestReadFrames = 180;

    // What a newcomer picks, from what the screen shows. The first location of the town map that
    // shows its playable mark and can be tapped; null when none does.
    static MapLocation* LocationToOpen(const engine::Scene& scene);
    // The first spot of the location window's list that is not locked; null when every one is.
    static LocationCell* SpotToChoose(const LocationView& view);
    // An item of the level that a subject slot asks for, by its name or, in the silhouette mode, its
    // picture, among the items still on show (a found one is gone); the first slot's first. Null while
    // no slot asks for an item on show.
    static Tarka::PuzzleItem* ItemToFind(const PuzzleUIView& hud, const LevelLayout& level);
    // The first guide under the object whose arrow is on show; null when no arrow is up there.
    static UIGuide* GuideShown(engine::GameObject& root);
    // The location the town map's guide mark is on, when it can be tapped; null while no mark is up.
    static MapLocation* GuidedLocation(const engine::Scene& scene);

protected:
    void Update() override;

private:
    void Act();
    // The window on top of the global stack, as a newcomer answers it.
    void ActOnWindow(engine::Component& top);
    void ActOnTerms(TermsOfUseDialog& terms);
    void ActOnLocationWindow(LocationPresenter& window);
    void ActOnResultScreen(PuzzleResultPresenter& result);
    void ActOnQuestWindow(QuestPresenter& window);
    // The tutorial's words and walks: a guide's arrow is followed wherever it is up, its pages are turned.
    bool ActOnGuide(engine::GameObject& root, const std::string& where);
    bool ActOnSceneGuide(const std::string& where);
    void ActOnReview(TutorialReviewDialog& review);
    void ActOnTutorialHome();
    // The scenes, with nothing open over them.
    void ActOnTitle();
    void ActOnHome();
    void ActOnPuzzle();

    void Tap(engine::RectTransform* rect, const std::string& what);
    void TapGuided(const UIGuide& guide, engine::Vector2 world, const std::string& what);
    void TapLocation(MapLocation& location);
    // A tap on what the camera shows at the world point.
    void TapWorld(const engine::Camera* camera, engine::Vector3 world, const std::string& what);
    void TapScreen(engine::Vector2 point, const std::string& what);
    // Logs why the demo ends and stops the program; every stop but the one back at home is a road
    // stopped short.
    void Stop(const std::string& why, bool reachedEnd = false);

    int64_t _frames = 0;
    int32_t _wait = Pause;
    bool _fingerDown = false;
    int32_t _titleTaps = 0;
    bool _termsRead = false;
    // The frame from which the home has been quiet; -1 while it is not.
    int64_t _homeQuietSince = -1;
    int32_t _locationTaps = 0;
    // The location window being answered, whether its spot is chosen, and its go taps.
    engine::Ref<engine::Component> _locationWindow;
    bool _spotChosen = false;
    int32_t _goTaps = 0;
    // The quest window being answered and the frame it was first seen; whether the player looked there
    // for an open location.
    engine::Ref<engine::Component> _questWindow;
    int64_t _questWindowSince = 0;
    bool _questsLooked = false;
    // The last guided target tapped, and the taps on it in a row.
    std::string _lastGuided;
    int32_t _guideTaps = 0;
    // The result screen's OK has been tapped: the next settled home is the road's end.
    bool _puzzleCleared = false;
    bool _stopped = false;
    std::shared_ptr<DemoResult> _result;
};
