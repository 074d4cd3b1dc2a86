#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/codec/ArrayRecordFormatter.h"
#include "masterdata/TutorialMaster.h"

// The player's place in the tutorial: the current row of the tutorial table, whose rows chain by next_id
// into one list ending in a finishing row, and whether that end was reached (for good). Inside the user
// save; nothing here saves. Every step reached is told to the analytics (PlayerDataServices::TutorialSteps).
class TutorialSave {
public:
    // Restarts at the table's first row when the stored id names no row (a new record, a lost row),
    // reporting it; an empty table finishes the tutorial, reported once. Runs once master data is there.
    void Init();
    // Moves one row along next_id; a finishing row finishes the tutorial. A chain that breaks off (a
    // next_id without a row) also finishes it rather than leave the player on a step without a row.
    void Next();
    bool IsFinished() const { return _finished; }
    std::int32_t TutorialId() const { return _tutorialId; }
    // The current row; none before Init, or when the table has no rows.
    const std::shared_ptr<const TutorialMaster>& CurrentMaster() const { return _currentMaster; }
    void Reset() {}
    void Skip() {}

private:
    friend class TutorialSaveFormatter;

    std::int32_t _tutorialId = 0;
    bool _finished = false;
    std::shared_ptr<const TutorialMaster> _currentMaster;
};

// Saved form: [tutorial id, finished]; a missing element reads as 0 or false.
class TutorialSaveFormatter final : public engine::codec::ArrayRecordFormatter<TutorialSave> {
public:
    TutorialSaveFormatter()
        : ArrayRecordFormatter({engine::codec::Field(&TutorialSave::_tutorialId),
                                engine::codec::Field(&TutorialSave::_finished)}) {}
};
