#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/screen/BaseView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/rx/Observable.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Sprite.h"
#include "playerdata/puzzle/BoosterType.h"
#include "playerdata/puzzle/PuzzleModeType.h"
#include "puzzle/BoosterInfo.h"
#include "puzzle/PuzzleEventView.h"
#include "puzzle/scene/BoosterButton.h"
#include "puzzle/scene/PuzzleSubject.h"
#include "puzzle/strip/DroppedItemData.h"
#include "puzzle/strip/DroppedItemListView.h"

// The puzzle's heads-up display: the subject slots, the progress bar with one segment per target, the
// clock, the booster and pause buttons, the pause screen and the opening that introduces a stage. It
// keeps no game state: the view and the event channel tell it what the game decided.
class PuzzleUIView final : public BaseView, public puzzle::IPuzzleEventHud {
public:
    static constexpr std::size_t SubjectCount = 4;
    // The bar's outer margin and the gap between its segments.
    static constexpr float ProgressMargin = 10;
    static constexpr float ProgressGap = 7;
    static constexpr const char* OpeningTitleKey = "ui_puzzle_opening_title";

    using Builder = std::function<std::unique_ptr<engine::GameObject>()>;

    struct Parts {
        engine::Ref<engine::Button> pauseButton;
        engine::Ref<engine::RectTransform> progressContainer;
        // The middle segment's pieces: authored ones to read the width from (destroyed by InitProgress),
        // and builders of their copies.
        engine::Ref<engine::RectTransform> progressLine;
        Builder buildProgressLine;
        engine::Ref<engine::RectTransform> progressLeftEdge;
        engine::Ref<engine::RectTransform> progressRightEdge;
        engine::Ref<engine::RectTransform> progressLineBase;
        Builder buildProgressLineBase;
        engine::Ref<engine::RectTransform> progressLeftEdgeBase;
        engine::Ref<engine::RectTransform> progressRightEdgeBase;
        engine::Ref<engine::Text> timeText;
        engine::Ref<engine::Image> timeBase;
        std::array<engine::Ref<PuzzleSubject>, SubjectCount> subjectNames;
        engine::Ref<engine::CanvasGroup> subjectContainer;
        engine::Ref<engine::Text> subjectTitle;
        engine::Ref<engine::CanvasGroup> openingBack;
        engine::Ref<engine::Image> pauseScreen;
        engine::Ref<DroppedItemListView> droppedItemListView;
        engine::Ref<BoosterButton> timeButton;
        engine::Ref<BoosterButton> hintButton;
        engine::Ref<BoosterButton> lanternButton;
    };

    PuzzleUIView() = default;
    explicit PuzzleUIView(Parts parts) : _parts(std::move(parts)) {}

    engine::Observable<engine::Unit> OnClickPause() const;
    engine::Observable<BoosterType> OnClickBooster() const;
    // The slot index of each suggestion button's click.
    engine::Observable<std::int32_t> OnClickSuggestion() const;
    BoosterButton* HintButton() const { return _parts.hintButton.Get(); }
    BoosterButton* TimeButton() const { return _parts.timeButton.Get(); }

    void Init(PuzzleModeType mode, std::int32_t targetCount);
    // Lays the bar out for the target count; once only, since it uses up the segment templates.
    void InitProgress(std::int32_t targetCount);
    void UpdateTimeText(std::int32_t remainingSec);
    void SetTimeAlert(bool alert);
    void SetSubjectMode(std::int32_t index, bool isText);
    void SetSubjectName(std::int32_t index, const std::string& itemName);
    void SetSubjectImage(std::int32_t index, std::shared_ptr<const engine::Sprite> sprite);
    void ReplaceSubject(std::int32_t index, const std::string& itemName);
    void ReplaceSubject(std::int32_t index, std::shared_ptr<const engine::Sprite> sprite);
    void SetEnableSuggestion(std::int32_t index, bool enable);
    void DisableAllSuggestion();
    engine::Vector3 GetSubjectPosition(std::int32_t index) const;
    engine::Vector3 GetBoosterPosition(BoosterType boosterType) const;
    // Lights the segment of the progressCount-th find; std::out_of_range outside 1 to the segment count.
    void SetProgress(std::int32_t progressCount);
    void AddDroppedItem(const DroppedItemData& item);
    // Where a drop's flight ends on the strip.
    engine::Vector3 GetDroppedItemListPos(const DroppedItemData& item) const;
    void SetBooster(const BoosterInfo& info) override;
    void ShowPauseScreen(bool show);
    void HideTime() override;
    // The opening, 4.5 s: the title with the target count, then the subject list fades in.
    engine::Task<void> ShowOpening(std::int32_t targetCount);
    static void SetGraphicAlpha(engine::Graphic& graphic, float a);

    // "<mspace=42>m:ss".
    static std::string FormatTime(std::int32_t remainingSec);

    const Parts& GetParts() const { return _parts; }
    const std::vector<engine::Ref<engine::GameObject>>& ProgressItems() const { return _progressItems; }

private:
    PuzzleSubject* Subject(std::int32_t index) const;
    engine::Tween FadeGroup(engine::CanvasGroup& group, float to, float duration);

    Parts _parts;
    std::vector<engine::Ref<engine::GameObject>> _progressItems;
};
