/*
 * Drives the puzzle HUD: clock, subject slots, booster buttons, progress bar, strip of dropped
 * items, pause screen and opening. It makes no game decisions: callers tell it what to show, and
 * the player's clicks leave it as merged observables. Init has to come before SetProgress, because
 * it lays out the progress bar and fills the list of segments that SetProgress indexes. Fades are
 * tweens tied to the object they change, and their callbacks hold refs that are tested on each
 * call, since they run long after the method that started them has returned.
 */
#include "puzzle/scene/PuzzleUIView.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "app/text/TextManager.h"
#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/task/Awaitables.h"
#include "engine/task/WhenAll.h"

namespace {

constexpr engine::Color AlertPlate{1, 0, 0, 1};

// The height is always set to 0, which keeps the pieces of the bar on one line. A null piece is
// skipped, so optional parts can be passed in directly.
void PlaceAt(engine::RectTransform* rect, float x) {
    if (rect) rect->SetAnchoredPosition({x, 0});
}

// A missing part counts as zero wide, so the layout can still be worked out without it.
float Width(const engine::Ref<engine::RectTransform>& rect) {
    return rect ? rect->Size().x : 0.0f;
}

}  // namespace

engine::Observable<engine::Unit> PuzzleUIView::OnClickPause() const {
    auto* button = _parts.pauseButton.Get();
    return button ? button->OnClick() : engine::Observable<engine::Unit>();
}

engine::Observable<BoosterType> PuzzleUIView::OnClickBooster() const {
    std::vector<engine::Observable<BoosterType>> clicks;
    // These streams already carry their booster type, so they are merged without a mapping. A
    // missing button simply adds no stream.
    for (const auto* button : {&_parts.hintButton, &_parts.timeButton, &_parts.lanternButton})
        if (auto* b = button->Get()) clicks.push_back(b->OnClick());
    return engine::Merge(std::move(clicks));
}

engine::Observable<std::int32_t> PuzzleUIView::OnClickSuggestion() const {
    std::vector<engine::Observable<std::int32_t>> clicks;
    for (std::size_t i = 0; i < SubjectCount; ++i) {
        auto* subject = _parts.subjectNames[i].Get();
        if (!subject) continue;
        // Copied into the lambda, as the loop variable is gone by the time of a click. Missing
        // slots do not shift the numbering: without slot 1, slot 2 still reports 2.
        const auto index = static_cast<std::int32_t>(i);
        clicks.push_back(subject->OnClickSuggestion().Select([index](engine::Unit) { return index; }));
    }
    return engine::Merge(std::move(clicks));
}

// Prepares the buttons with a count of 0 until SetBooster brings the real numbers. The lantern
// button is active only in Shadow mode.
void PuzzleUIView::Init(PuzzleModeType mode, std::int32_t targetCount) {
    if (auto* time = _parts.timeButton.Get()) {
        time->SetCount(0);
        time->SetType(BoosterType::ExtendTime);
    }
    if (auto* hint = _parts.hintButton.Get()) {
        hint->SetCount(0);
        hint->SetType(BoosterType::Hint);
    }
    if (auto* lantern = _parts.lanternButton.Get()) {
        lantern->SetType(BoosterType::Lantern);
        lantern->GetGameObject().SetActive(mode == PuzzleModeType::Shadow);
    }
    InitProgress(targetCount);
}

// Builds one segment per target: the first is the left end, the last the right end, and the ones
// between are created from the line builders. It has to run once per view, because it appends to
// the segment list and destroys the template lines at the end.
void PuzzleUIView::InitProgress(std::int32_t targetCount) {
    auto* container = _parts.progressContainer.Get();
    if (!container) return;
    const std::int32_t n = targetCount;
    const float e = Width(_parts.progressLeftEdge);
    const float l = Width(_parts.progressLine);
    const float width =
        2 * ProgressMargin + 2 * e + static_cast<float>(n - 2) * l + ProgressGap * static_cast<float>(n - 1);
    container->SetSizeDelta({width, container->SizeDelta().y});

    engine::Engine& engine = engine::Engine::Instance();
    // Positions count from the container's centre, so the cursor starts one margin inside the left
    // edge: at a width of 400 and a margin of 10 that is -190. From here on it holds the right
    // edge of the last piece placed.
    float cursor = ProgressMargin - width / 2;
    for (std::int32_t i = 0; i < n; ++i) {
        engine::RectTransform* piece = nullptr;
        if (i == 0) {
            // Pieces are placed by their centre, hence half a width before and half a width after.
            // The first piece has no gap in front of it. A single target also ends up in this
            // branch, since it is tested before the right end.
            const float x = cursor + e / 2;
            PlaceAt(_parts.progressLeftEdge.Get(), x);
            PlaceAt(_parts.progressLeftEdgeBase.Get(), x);
            piece = _parts.progressLeftEdge.Get();
            cursor = x + e / 2;
        } else if (i == n - 1) {
            // The right end has the left end's width.
            const float x = cursor + ProgressGap + e / 2;
            PlaceAt(_parts.progressRightEdge.Get(), x);
            PlaceAt(_parts.progressRightEdgeBase.Get(), x);
            piece = _parts.progressRightEdge.Get();
            cursor = x + e / 2;
        } else {
            const float x = cursor + ProgressGap + l / 2;
            engine::RectTransform* line = nullptr;
            if (_parts.buildProgressLine) {
                line = engine::RectTransform::Of(
                    engine.Instantiate(_parts.buildProgressLine(), &container->GetTransform()));
            }
            // The background line is created after the lit one and would be drawn over it; the
            // loop further down puts that right.
            if (_parts.buildProgressLineBase) {
                PlaceAt(engine::RectTransform::Of(
                            engine.Instantiate(_parts.buildProgressLineBase(), &container->GetTransform())),
                        x);
            }
            PlaceAt(line, x);
            piece = line;
            cursor = x + l / 2;
        }
        // A piece that does not exist is left out of the list, so the list can be shorter than the
        // target count, and SetProgress checks against the list.
        if (piece) _progressItems.emplace_back(&piece->GetGameObject());
    }
    // The lit pieces draw above every background piece.
    for (const auto& item : _progressItems) {
        if (!item) continue;
        item->GetTransform().SetAsLastSibling();
        // The segments start dark and are switched on one at a time by SetProgress.
        item->SetActive(false);
    }
    // With fewer than two targets an end is no segment's piece: no find ever lights it.
    auto* right = _parts.progressRightEdge.Get();
    if (n < 2 && right) right->GetGameObject().SetActive(false);
    auto* left = _parts.progressLeftEdge.Get();
    // With one target the left end is the only segment and stays in use; with none, both ends are
    // switched off.
    if (n < 1 && left) left->GetGameObject().SetActive(false);
    // The templates go last, after their width has been read and the segments have been built.
    if (auto* line = _parts.progressLine.Get()) engine.Destroy(line->GetGameObject());
    if (auto* base = _parts.progressLineBase.Get()) engine.Destroy(base->GetGameObject());
}

namespace {

// FormatTime's text written into `out`, which holds any of them.
std::string_view FormatTimeInto(std::int32_t remainingSec, std::array<char, 40>& out) {
    // The tag takes 11 characters and the largest possible time, 35791394:07, another 11, so 22 of
    // the 40 are used at most for times from zero up.
    constexpr std::string_view Tag = "<mspace=42>";
    const std::int32_t minutes = remainingSec / 60;
    const std::int32_t seconds = remainingSec % 60;
    char* at = std::copy(Tag.begin(), Tag.end(), out.data());
    at = std::to_chars(at, out.data() + out.size(), minutes).ptr;
    *at++ = ':';
    // Seconds get a leading zero and minutes do not: 125 becomes 2:05.
    if (seconds < 10) *at++ = '0';
    at = std::to_chars(at, out.data() + out.size(), seconds).ptr;
    // The view points into the caller's array, has no terminating zero, and is valid only as long
    // as that array.
    return {out.data(), static_cast<std::size_t>(at - out.data())};
}

}  // namespace

std::string PuzzleUIView::FormatTime(std::int32_t remainingSec) {
    std::array<char, 40> text;
    // The result is copied into a string, because the array ends with this call.
    return std::string(FormatTimeInto(remainingSec, text));
}

void PuzzleUIView::UpdateTimeText(std::int32_t remainingSec) {
    auto* text = _parts.timeText.Get();
    if (!text) return;
    // The clock is told every frame: its text is written in place, and only when the second changes.
    std::array<char, 40> shown;
    text->AssignText(FormatTimeInto(remainingSec, shown));
}

void PuzzleUIView::SetTimeAlert(bool alert) {
    // Text and plate change together to stay readable: white on red during the alert, black on
    // white otherwise.
    if (auto* text = _parts.timeText.Get())
        text->SetColor(alert ? engine::Color::White() : engine::Color::Black());
    if (auto* plate = _parts.timeBase.Get()) plate->SetColor(alert ? AlertPlate : engine::Color::White());
}

PuzzleSubject* PuzzleUIView::Subject(std::int32_t index) const {
    // Callers treat the null for an index out of range like a missing slot, so a wrong index is
    // ignored without an error, unlike in SetProgress.
    if (index < 0 || static_cast<std::size_t>(index) >= SubjectCount) return nullptr;
    return _parts.subjectNames[static_cast<std::size_t>(index)].Get();
}

void PuzzleUIView::SetSubjectMode(std::int32_t index, bool isText) {
    if (auto* subject = Subject(index)) subject->SetIsText(isText);
}

void PuzzleUIView::SetSubjectName(std::int32_t index, const std::string& itemName) {
    if (auto* subject = Subject(index)) subject->SetText(itemName);
}

void PuzzleUIView::SetSubjectImage(std::int32_t index, std::shared_ptr<const engine::Sprite> sprite) {
    if (auto* subject = Subject(index)) subject->SetImage(std::move(sprite));
}

// Unlike SetSubjectName, which changes the text at once, this lets the slot play its hide
// animation first.
void PuzzleUIView::ReplaceSubject(std::int32_t index, const std::string& itemName) {
    if (auto* subject = Subject(index)) subject->ReplaceText(itemName);
}

void PuzzleUIView::ReplaceSubject(std::int32_t index, std::shared_ptr<const engine::Sprite> sprite) {
    if (auto* subject = Subject(index)) subject->ReplaceImage(std::move(sprite));
}

void PuzzleUIView::SetEnableSuggestion(std::int32_t index, bool enable) {
    if (auto* subject = Subject(index)) subject->SetEnableSuggestion(enable);
}

void PuzzleUIView::DisableAllSuggestion() {
    // This fades the suggestions out, whereas SetEnableSuggestion switches them off at once.
    for (const auto& subject : _parts.subjectNames)
        if (subject) subject->HideSuggestion();
}

// A missing slot gives the zero vector, which a caller cannot tell from a slot that sits at the
// origin.
engine::Vector3 PuzzleUIView::GetSubjectPosition(std::int32_t index) const {
    auto* subject = Subject(index);
    return subject ? subject->GetTransform().Position() : engine::Vector3{};
}

engine::Vector3 PuzzleUIView::GetBoosterPosition(BoosterType boosterType) const {
    // Points to the ref, not to the button, so two things can be absent: an unknown type returns
    // early in the switch, and a known type whose button is missing is caught by the test at the
    // end.
    const engine::Ref<BoosterButton>* button = nullptr;
    switch (boosterType) {
        case BoosterType::Lantern:
            button = &_parts.lanternButton;
            break;
        case BoosterType::ExtendTime:
            button = &_parts.timeButton;
            break;
        case BoosterType::Hint:
            button = &_parts.hintButton;
            break;
        default:
            return {};
    }
    return *button ? (*button)->GetTransform().Position() : engine::Vector3{};
}

void PuzzleUIView::SetProgress(std::int32_t progressCount) {
    // The count starts at 1, so 0 is refused as well as anything beyond the last segment. The sign
    // is tested first, before the cast to an unsigned type.
    if (progressCount < 1 || static_cast<std::size_t>(progressCount) > _progressItems.size())
        throw std::out_of_range("progress " + std::to_string(progressCount) + " of " +
                                std::to_string(_progressItems.size()) + " segments");
    // Only the segment of this count is lit: 3 switches on index 2 and leaves the others as they
    // are. A caller that skips a count leaves a dark segment behind.
    if (auto* item = _progressItems[static_cast<std::size_t>(progressCount - 1)].Get()) item->SetActive(true);
}

void PuzzleUIView::AddDroppedItem(const DroppedItemData& item) {
    if (auto* strip = _parts.droppedItemListView.Get()) strip->AddItem(item);
}

engine::Vector3 PuzzleUIView::GetDroppedItemListPos(const DroppedItemData& item) const {
    auto* strip = _parts.droppedItemListView.Get();
    // Both the strip and the icon for this item may be absent, and either case ends in the zero
    // vector.
    engine::GameObject* icon = strip ? strip->TargetIcon(item) : nullptr;
    return icon ? icon->GetTransform().Position() : engine::Vector3{};
}

// Hint and extra time differ only in which button they update; the lantern also has a time to
// show. Other types are ignored.
void PuzzleUIView::SetBooster(const BoosterInfo& info) {
    switch (info.Type) {
        case BoosterType::Hint:
        case BoosterType::ExtendTime: {
            auto* button = (info.Type == BoosterType::Hint ? _parts.hintButton : _parts.timeButton).Get();
            if (!button) return;
            button->SetCount(info.Count);
            button->SetInteractable(info.Enable, false);
            break;
        }
        case BoosterType::Lantern: {
            auto* button = _parts.lanternButton.Get();
            if (!button) return;
            button->SetCount(info.Count);
            // A running lantern shows its seconds on a button that cannot be pressed.
            button->SetInteractable(info.Enable, !info.Enable);
            button->SetTime(info.Time);
            break;
        }
        default:
            break;
    }
}

void PuzzleUIView::ShowPauseScreen(bool show) {
    auto* screen = _parts.pauseScreen.Get();
    if (!screen) return;
    // A fade-out still in progress has to stop first, or it would go on lowering the alpha and its
    // completion would hide a screen that was just shown again.
    engine::Tween::KillAll(screen);
    if (show) {
        // An earlier fade-out leaves the alpha at 0, so it is restored before the screen becomes
        // active.
        SetGraphicAlpha(*screen, 1);
        screen->GetGameObject().SetActive(true);
        return;
    }
    engine::Ref<engine::Image> ref(screen);
    // Starts from the present alpha, and the object is deactivated only on completion, so the fade
    // remains visible to its end.
    engine::Tween::To<float>([ref] { return ref ? ref->GetColor().a : 0.0f; },
                             [ref](float a) {
                                 if (ref) SetGraphicAlpha(*ref, a);
                             },
                             0.0f, 0.2f)
        .SetTarget(screen)
        .OnComplete([ref] {
            if (ref) ref->GetGameObject().SetActive(false);
        });
}

void PuzzleUIView::HideTime() {
    if (auto* text = _parts.timeText.Get()) text->GetGameObject().SetActive(false);
}

void PuzzleUIView::SetGraphicAlpha(engine::Graphic& graphic, float a) {
    graphic.SetColor(graphic.GetColor().WithAlpha(a));
}

// The tween is returned so that the caller can turn it into a task and await it. Setting the group
// as target lets the tween be found and killed through it.
engine::Tween PuzzleUIView::FadeGroup(engine::CanvasGroup& group, float to, float duration) {
    engine::Ref<engine::CanvasGroup> ref(group);
    return engine::Tween::To<float>([ref] { return ref ? ref->Alpha() : 0.0f; },
                                    [ref](float a) {
                                        if (ref) ref->SetAlpha(a);
                                    },
                                    to, duration)
        .SetTarget(&group);
}

// Plays the opening in order: a pause, the title in, a hold, the title out, then the backdrop
// gives way to the subjects. The steps take 1 + 0.5 + 1.5 + 0.5 + 1, together 4.5. The caller can
// await the whole sequence.
engine::Task<void> PuzzleUIView::ShowOpening(std::int32_t targetCount) {
    // The waits below all take this token, so destroying the view ends the sequence at the wait it
    // has reached.
    const engine::CancellationToken token = DestroyCancellationToken();
    auto* back = _parts.openingBack.Get();
    auto* title = _parts.subjectTitle.Get();
    auto* subjects = _parts.subjectContainer.Get();
    // If one of the three parts is missing the opening is skipped before anything has been
    // changed, so the subjects are not left invisible.
    if (!back || !title || !subjects) co_return;
    engine::Ref<engine::Text> titleRef(title);
    back->GetGameObject().SetActive(true);
    title->GetGameObject().SetActive(true);
    // The subjects are hidden before the first wait, otherwise they would show during the title
    // and then jump to the start of their fade.
    subjects->SetAlpha(0);
    SetGraphicAlpha(*title, 0);
    title->SetText("");

    co_await engine::Delay(1, token);
    // The text is filled in while the title's alpha is still 0, so the player first sees it during
    // the fade.
    title->SetText(TextManager::ReplaceWithKey(OpeningTitleKey, "count", targetCount));
    // The ref is copied into the tween's callbacks, which go on running after this lambda has
    // returned. The same fade serves both directions, 1 for in and 0 for out.
    auto fadeTitle = [titleRef](float to) {
        return engine::Tween::To<float>([titleRef] { return titleRef ? titleRef->GetColor().a : 0.0f; },
                                        [titleRef](float a) {
                                            if (titleRef) SetGraphicAlpha(*titleRef, a);
                                        },
                                        to, 0.5f)
            .SetTarget(titleRef.Get());
    };
    co_await fadeTitle(1).WithCancellation(token);
    co_await engine::Delay(1.5, token);
    co_await fadeTitle(0).WithCancellation(token);
    // Both fades run at the same time, so this step takes 1 and not 2, and the sequence continues
    // only when both are finished.
    co_await engine::WhenAll(FadeGroup(*back, 0, 1).AsTask(token), FadeGroup(*subjects, 1, 1).AsTask(token));
    // At alpha 0 the backdrop would still be an active object over the HUD, so it is switched off
    // together with the title.
    back->GetGameObject().SetActive(false);
    title->GetGameObject().SetActive(false);
}
