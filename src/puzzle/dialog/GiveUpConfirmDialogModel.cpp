/*
 * Looks the challenge up by its id and publishes that row once; the stream completes either way.
 */
#include "puzzle/dialog/GiveUpConfirmDialogModel.h"

#include "masterdata/MasterData.h"

void GiveUpConfirmDialogModel::Init() {
    const auto& challenges = Tarka::Setting::MasterData::Instance().Master().Challenge;
    if (const auto row = challenges ? challenges->ByID(ChallengeId) : nullptr)
        _onInit.OnNext(ChallengeCellData(*row));
    _onInit.OnCompleted();
}
