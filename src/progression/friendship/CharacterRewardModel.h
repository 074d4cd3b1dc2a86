#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/screen/BaseModel.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "masterdata/CharacterRewardMaster.h"
#include "playerdata/progression/CharacterSave.h"

// One reward of a resident's friendship dialog: its row and whether the resident's level has reached it.
struct CharacterRewardCellData {
    std::shared_ptr<const CharacterRewardMaster> Master;
    bool Achieved = false;
};

// What the friendship dialog shows of one resident.
struct CharacterRewardState {
    int32_t CharacterId = 0;
    std::string LevelText;
    // "MAX" at the top level, else the presents within the level over those the next level needs.
    std::string ProgressText;
    float ProgressRate = 0;
    std::vector<CharacterRewardCellData> Cells;
};

// The resident's friendship: the level, the presents toward the next level and every reward of the
// resident (and of all residents), those still to come first. Looking at a resident makes its record.
class CharacterRewardModel : public BaseModel {
public:
    // Before the first frame.
    void SetCharacter(int32_t characterId) { _characterId = characterId; }

    engine::Observable<CharacterRewardState> State() const { return _state.AsObservable(); }

    void Init() override;

    // The rules, on a record and the loaded tables.
    static CharacterRewardState StateOf(const CharacterSaveData& resident);
    // The rewards of every resident and of this one, not yet reached before reached, each part by level;
    // equal levels keep the table's order.
    static std::vector<CharacterRewardCellData> Cells(int32_t characterId, int32_t level);

private:
    int32_t _characterId = 0;
    engine::Subject<CharacterRewardState> _state;
};
