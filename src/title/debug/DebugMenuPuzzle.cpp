/*
 * Turns the spot and stage tables into a list of spots and a grid of level buttons, and starts a
 * puzzle from the chosen level. Awake builds _testData and becomes the list's data source; Start
 * then loads the list and reselects the remembered spot. Choosing a spot rebuilds the grid and
 * clears the level, a grid button sets _level, and a start button hands that level and its stage
 * to the scene transition. The spot row and the toggle state live in statics, so a new page
 * resumes where the last one stopped.
 */
#include "title/debug/DebugMenuPuzzle.h"

#include <algorithm>

#include "app/device/DebugLog.h"
#include "app/text/Word.h"
#include "app/toolkit/ExtensionMethod.h"
#include "engine/core/Engine.h"
#include "masterdata/MasterData.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "playerdata/puzzle/SpotSave.h"
#include "title/debug/DebugPuzzleSpotCell.h"

std::int32_t DebugMenuPuzzle::selectedSpotIndex = 0;
bool DebugMenuPuzzle::allTarget = false;

namespace {

const DataTableProperty& Tables() {
    return Tarka::Setting::MasterData::Instance().Master();
}

}  // namespace

DebugMenuPuzzle::PuzzleTestData::PuzzleTestData(std::shared_ptr<const SpotMaster> spot)
    : _spotMaster(std::move(spot)) {
    // Read through the member, since the parameter has been moved from by now.
    const SpotMaster& row = *_spotMaster;
    if (const auto& stages = Tables().SpotStage) {
        // Stages are taken in table order, which decides the owner of a shared file: stage 40101
        // with files 11 and 12, then 40102 with 12 and 13, gives 11 and 12 to 40101 and only 13 to
        // 40102.
        for (const auto& stage : stages->Array()) {
            if (stage->spot_id != row.id) continue;
            for (const std::int32_t levelId : stage->file_ids) {
                // A level file listed by several stages is offered once, with the first of them.
                if (std::ranges::any_of(_levels,
                                        [levelId](const PuzzleTestLevel& l) { return l.LevelId == levelId; }))
                    continue;
                _levels.push_back({.BackGroundId = row.background, .LevelId = levelId, .StageMaster = stage});
            }
        }
    }
    Title = Nimbel::Common::DebugLog::Format(
        "{0}\n(背景 {1}) Spot:{2}",
        {Word::SpotName(row.id).Name.value_or(""), std::to_string(row.background), std::to_string(row.id)});
}

void DebugMenuPuzzle::Awake() {
    const std::pair<const engine::Ref<engine::Button>*, PuzzleModeType> starts[] = {
        {&_parts.startPuzzle, PuzzleModeType::Word},
        {&_parts.startPuzzleSilhouette, PuzzleModeType::Silhouette},
        {&_parts.startPuzzleDark, PuzzleModeType::Shadow}};
    for (const auto& [button, mode] : starts) {
        if (engine::Button* target = button->Get()) {
            // The mode is copied into the handler, which outlives this loop and its array. The
            // subscription ends with the page.
            target->OnClick()
                .Subscribe([this, mode = mode](const engine::Unit&) { StartPuzzle(mode); })
                .AddTo(DestroyCancellationToken());
        }
    }
    // Filled before the list gets its data source, because the cell count and titles come straight
    // from _testData. Without a spot table the list is simply empty.
    if (const auto& spots = Tables().Spot)
        for (const auto& spot : spots->Array()) _testData.emplace_back(spot);
    // Restores the remembered state without raising a change event.
    if (engine::Toggle* toggle = _parts.puzzleAllTarget.Get()) toggle->SetIsOnWithoutNotify(allTarget);
    if (engine::RecycledList* scroller = _parts.scroller.Get()) {
        scroller->SetDataSource(*this);
        // Taps are wired when a cell is created rather than in GetCellView, where a reused cell
        // would gain another subscription each time it is filled. The handler gets the row from
        // the cell's own click stream.
        scroller->SetCellCreated([this](engine::RecycledList&, engine::ListCell& view) {
            if (auto* cell = dynamic_cast<DebugPuzzleSpotCell*>(&view))
                cell->OnClick()
                    .Subscribe([this](std::int32_t dataIndex) { SelectSpot(dataIndex); })
                    .AddTo(DestroyCancellationToken());
        });
    }
}

void DebugMenuPuzzle::Start() {
    if (engine::RecycledList* scroller = _parts.scroller.Get()) scroller->ReloadData();
    // Runs after Awake, so the remembered index is checked against a filled _testData.
    SelectSpot(selectedSpotIndex);
}

std::int32_t DebugMenuPuzzle::GetNumberOfCells(engine::RecycledList&) {
    return static_cast<std::int32_t>(_testData.size());
}

float DebugMenuPuzzle::GetCellViewSize(engine::RecycledList&, std::int32_t) {
    return CellSize;
}

engine::ListCell& DebugMenuPuzzle::GetCellView(engine::RecycledList& scroller, std::int32_t dataIndex,
                                               std::int32_t) {
    // The list supplies the cell, so its text is set on each request: it may still show another
    // row.
    engine::ListCell& view = scroller.GetCellView(_parts.cellPrefab);
    if (auto* cell = dynamic_cast<DebugPuzzleSpotCell*>(&view); cell && cell->Text())
        cell->Text()->SetText(_testData[static_cast<std::size_t>(dataIndex)].Title);
    return view;
}

void DebugMenuPuzzle::SelectSpot(std::int32_t dataIndex) {
    // Cleared before the range check, so even an index that chooses nothing leaves no level of the
    // former spot ready to start.
    _level.reset();
    engine::GameObject* grid = _parts.grid.Get();
    if (grid) Nimbel::ExtensionMethod::DestroyAllChildren(grid->GetTransform());
    // A row kept from a run whose tables had more spots chooses nothing.
    if (dataIndex < 0 || dataIndex >= static_cast<std::int32_t>(_testData.size())) return;
    if (grid) {
        for (const PuzzleTestLevel& level : _testData[static_cast<std::size_t>(dataIndex)].Levels()) {
            engine::GameObject* object =
                engine::Engine::Instance().Instantiate(_parts.gridButton, &grid->GetTransform());
            auto* button = object ? object->GetComponent<DebugPuzzleGridButton>() : nullptr;
            // An instance without the expected component is left as it is and gets no label or
            // handler; the other levels still get their buttons.
            if (!button) continue;
            object->SetActive(true);
            if (engine::Text* text = button->Text()) text->SetText(std::to_string(level.LevelId));
            // The level is captured by value, and the subscription is tied to the button's own
            // token instead of the page's, so it ends when the next selection destroys the button.
            if (engine::Button* target = button->Button())
                target->OnClick()
                    .Subscribe([this, level](const engine::Unit&) { SelectLevel(level); })
                    .AddTo(button->DestroyCancellationToken());
        }
    }
    // Reached only with a valid index, so a rejected one never replaces the remembered row.
    selectedSpotIndex = dataIndex;
}

void DebugMenuPuzzle::SelectLevel(const PuzzleTestLevel& level) {
    _level = level;
    // Shows background and level file, for example "5-13" for file 13 of a spot with background 5.
    if (engine::Text* info = _parts.levelInfo.Get())
        info->SetText(std::to_string(level.BackGroundId) + "-" + std::to_string(level.LevelId));
}

void DebugMenuPuzzle::StartPuzzle(PuzzleModeType modeType) {
    if (!_level || !_level->StageMaster) return;
    const SpotStageMaster& stage = *_level->StageMaster;
    SpotSave& spots = *UserManager::Instance().User->Spot;
    // The player may not own the spot yet; it is added to the save before the transition to its
    // puzzle.
    if (!spots.HasSpot(stage.spot_id)) spots.AddSpot(stage.spot_id);
    // The toggle is read only here, so flipping it without starting a puzzle is not remembered.
    // With no toggle on the page the last state stays in force.
    if (engine::Toggle* toggle = _parts.puzzleAllTarget.Get()) allTarget = toggle->IsOn();
    // Both limits switch together: a stage with 10 targets and 90 seconds starts with 99 and 600
    // when the toggle is on.
    const std::int32_t targetCount = allTarget ? AllTargetCount : stage.target_count;
    const std::int32_t limitTime = allTarget ? AllTargetLimitTime : stage.limit_time;
    SceneTransitionManager::Instance().TransitionToPuzzle(stage.id, _level->LevelId, targetCount, limitTime,
                                                          modeType, 0);
    // Observers are told after the transition was requested, and not at all when the guard above
    // returned early.
    _onStartPuzzle.OnNext();
}
