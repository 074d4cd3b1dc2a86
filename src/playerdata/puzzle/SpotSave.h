#pragma once

#include <cstdint>
#include <vector>

#include "engine/codec/ArrayRecordFormatter.h"
#include "engine/codec/OrderedMap.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "playerdata/RecordStream.h"

// The player's spots: the owned ones with their level and play count, the owned ones still marked new,
// and the town locations whose opening scenario has been shown. Lives inside the user save and never
// saves itself; whoever changes it saves the user save. A spot, once owned, stays owned.
class SpotSave {
public:
    // One owned spot. A new or nil-stored progress is a spot just released: level 1, no plays.
    class Progress {
    public:
        std::int32_t Level = 1;
        std::int32_t PlayCount = 0;

        Progress() = default;
        explicit Progress(std::int32_t level, std::int32_t playCount = 0)
            : Level(level), PlayCount(playCount) {}

        bool operator==(const Progress&) const = default;
    };

    using ProgressMap = engine::OrderedMap<std::int32_t, Progress>;

    // Spot id to progress, in the order the spots were first owned.
    const ProgressMap& AllProgress() const { return _spotProgresses; }
    // A spot id each time AddSpot adds a spot, after the record has changed.
    engine::Observable<std::int32_t> OnAddNewSpot() const { return _onAddNewSpot->AsObservable(); }
    // A spot id each time RemoveFromNewSpotList takes one off the new list.
    engine::Observable<std::int32_t> OnRemoveNewSpot() const { return _onRemoveNewSpot->AsObservable(); }

    std::int32_t ReleasedSpotCount() const { return static_cast<std::int32_t>(_spotProgresses.size()); }
    bool HasSpot(std::int32_t spotId) const { return _spotProgresses.contains(spotId); }
    // A copy of the owned spot's progress; level 1 and no plays for a spot not owned (nothing is stored).
    Progress GetProgress(std::int32_t spotId) const;
    bool IsNewSpot(std::int32_t spotId) const;
    void RemoveFromNewSpotList(std::int32_t spotId);
    // Owns the spot at level 1 and marks it new; nothing for a spot already owned.
    void AddSpot(std::int32_t spotId);
    // A new progress at the level with no plays, owning the spot when it was not; marks nothing new.
    void SetSpotLevel(std::int32_t spotId, std::int32_t level);
    // Nothing for a spot not owned.
    void SetPlayCount(std::int32_t spotId, std::int32_t count);
    void AddPlayCount(std::int32_t spotId);
    bool NeedToDisplayScenario(std::int32_t locationId) const;
    // Appends even when the location is already listed.
    void AddScenarioDisplayedLocation(std::int32_t locationId);

    const std::vector<std::int32_t>& NewSpotList() const { return _newSpotList; }
    const std::vector<std::int32_t>& ScenarioDisplayedLocationList() const {
        return _scenarioDisplayedLocationList;
    }

private:
    friend class SpotSaveFormatter;

    ProgressMap _spotProgresses;
    std::vector<std::int32_t> _newSpotList;
    std::vector<std::int32_t> _scenarioDisplayedLocationList;
    playerdata::RecordStream<engine::Subject<std::int32_t>> _onAddNewSpot;
    playerdata::RecordStream<engine::Subject<std::int32_t>> _onRemoveNewSpot;
};

// Saved form: [progress map, new-spot ids, scenario location ids]. A map or list that is missing or nil
// reads as empty, and a nil progress as a spot just released.
class SpotSaveFormatter final : public engine::codec::ArrayRecordFormatter<SpotSave> {
public:
    SpotSaveFormatter();
};

// Saved form: [Level, PlayCount]; a missing element reads as 0.
class SpotSave_ProgressFormatter final : public engine::codec::ArrayRecordFormatter<SpotSave::Progress> {
public:
    SpotSave_ProgressFormatter();
};
