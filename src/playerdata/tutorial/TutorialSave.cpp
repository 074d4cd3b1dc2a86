/*
 * Moves the player along the tutorial table and reports each change of step. Init must run first,
 * since it turns the stored id into the row that Next leaves from. Both keep the id and the row in
 * step, and _finished is only ever set, never cleared.
 */
#include "playerdata/tutorial/TutorialSave.h"

#include <string>
#include <utility>

#include "engine/platform/Log.h"
#include "masterdata/MasterData.h"
#include "playerdata/PlayerDataServices.h"

namespace {

void Report(std::int32_t id, bool finished) {
    // With no receiver registered the report is dropped and the tutorial carries on.
    if (ITutorialSteps* steps = PlayerDataServices::TutorialSteps.Get()) steps->ReportStep(id, finished);
}

std::shared_ptr<const TutorialMaster> Row(std::int32_t id) {
    const auto& table = Tarka::Setting::MasterData::Instance().Master().Tutorial;
    return table ? table->ByID(id) : nullptr;
}

}  // namespace

void TutorialSave::Init() {
    const auto& table = Tarka::Setting::MasterData::Instance().Master().Tutorial;
    if (table && table->Count() == 0) {
        // No step to put the player on: the tutorial counts as played to its end.
        if (!_finished) {
            _finished = true;
            Report(_tutorialId, true);
        }
    } else if (!Row(_tutorialId) && table) {
        _tutorialId = table->First()->id;
        Report(_tutorialId, false);
    }
    // Without a table the stored id is left alone and the row becomes none, so Next does nothing.
    _currentMaster = Row(_tutorialId);
}

void TutorialSave::Next() {
    if (!_currentMaster) return;
    auto next = Row(_currentMaster->next_id);
    if (!next) {
        engine::Log::Warning("TutorialSave: step " + std::to_string(_currentMaster->id) + " leads to " +
                             std::to_string(_currentMaster->next_id) + ", which the tutorial table lacks");
        _finished = true;
        Report(_currentMaster->id, true);
        return;
    }
    _currentMaster = std::move(next);
    _tutorialId = _currentMaster->id;
    // Decided before the report, so the finishing step is reported as finished.
    if (_currentMaster->tutorial_type == static_cast<std::int32_t>(TutorialType::TutorialFinish))
        _finished = true;
    Report(_tutorialId, _finished);
}
