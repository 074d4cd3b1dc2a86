/*
 * Keeps the owned spots, the list of new ones and the shown scenario locations, and reports
 * additions to and removals from the new list on two streams. Changes to the record come before
 * the matching emission, so subscribers read the updated state. Ownership is simply having a
 * progress entry, and both play-count methods rely on that test to avoid creating one.
 */
#include "playerdata/puzzle/SpotSave.h"

#include <algorithm>

#include "store/SaturatingCount.h"

using engine::codec::Field;

SpotSave::Progress SpotSave::GetProgress(std::int32_t spotId) const {
    const Progress* stored = _spotProgresses.get(spotId);
    return stored ? *stored : Progress(1);
}

bool SpotSave::IsNewSpot(std::int32_t spotId) const {
    return std::ranges::find(_newSpotList, spotId) != _newSpotList.end();
}

void SpotSave::RemoveFromNewSpotList(std::int32_t spotId) {
    auto it = std::ranges::find(_newSpotList, spotId);
    if (it == _newSpotList.end()) return;
    // Takes out the first match only, and before the emission; an id not listed has already
    // returned without one.
    _newSpotList.erase(it);
    _onRemoveNewSpot->OnNext(spotId);
}

void SpotSave::AddSpot(std::int32_t spotId) {
    if (HasSpot(spotId)) return;
    _spotProgresses.insert_or_assign(spotId, Progress(1));
    _newSpotList.push_back(spotId);
    _onAddNewSpot->OnNext(spotId);
}

void SpotSave::SetSpotLevel(std::int32_t spotId, std::int32_t level) {
    // Replaces the whole progress, so a spot at level 1 with 3 plays set to level 2 ends with 0
    // plays.
    _spotProgresses.insert_or_assign(spotId, Progress(level));
}

void SpotSave::SetPlayCount(std::int32_t spotId, std::int32_t count) {
    if (!HasSpot(spotId)) return;
    _spotProgresses.at(spotId).PlayCount = count;
}

void SpotSave::AddPlayCount(std::int32_t spotId) {
    // For a spot not owned this computes 0 + 1, which SetPlayCount then drops. A count of
    // 2147483647 stays there instead of wrapping.
    SetPlayCount(spotId, store::SaturatingAdd(GetProgress(spotId).PlayCount, 1));
}

bool SpotSave::NeedToDisplayScenario(std::int32_t locationId) const {
    return std::ranges::find(_scenarioDisplayedLocationList, locationId) ==
           _scenarioDisplayedLocationList.end();
}

void SpotSave::AddScenarioDisplayedLocation(std::int32_t locationId) {
    _scenarioDisplayedLocationList.push_back(locationId);
}

SpotSaveFormatter::SpotSaveFormatter()
    : ArrayRecordFormatter({Field(&SpotSave::_spotProgresses), Field(&SpotSave::_newSpotList),
                            Field(&SpotSave::_scenarioDisplayedLocationList)}) {}

SpotSave_ProgressFormatter::SpotSave_ProgressFormatter()
    : ArrayRecordFormatter({Field(&SpotSave::Progress::Level), Field(&SpotSave::Progress::PlayCount)}) {}
