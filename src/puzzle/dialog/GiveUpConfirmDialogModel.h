#pragma once

#include <cstdint>

#include "app/screen/BaseModel.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "playerdata/progression/ChallengeCellData.h"

// The streak challenge that a give-up would end, as the warning shows it.
class GiveUpConfirmDialogModel : public BaseModel {
public:
    // Set by Show before Init.
    std::int32_t ChallengeId = 0;

    engine::Observable<ChallengeCellData> OnInit() const { return _onInit.AsObservable(); }

    // The challenge row with the loaded user's progress, once; nothing for an id without a row.
    void Init() override;

private:
    engine::Subject<ChallengeCellData> _onInit;
};
