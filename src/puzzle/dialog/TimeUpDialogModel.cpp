#include "puzzle/dialog/TimeUpDialogModel.h"

#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/puzzle/BoosterType.h"
#include "puzzle/PuzzleServices.h"

void TimeUpDialogModel::Init() {
    _onInit.OnNext(this);
    _onInit.OnCompleted();
}

void TimeUpDialogModel::UseExtendItem() {
    if (ExtendItemCount != 0) {
        _onClose.OnNext(UIDialogResult::Ok);
        return;
    }
    // Without a shop there is nothing to buy: the dialog waits for the other answer.
    puzzle::IPuzzleShop* shop = puzzle::PuzzleServices::Shop.Get();
    if (!shop) return;
    auto returned = WhileAlive([this] {
        ExtendItemCount = UserManager::Instance().User->GetBoosterCount(BoosterType::ExtendTime);
        _onUpdateCount.OnNext(ExtendItemCount);
    });
    shop->OpenShopFromPuzzle(ShopType::Booster, returned);
}

void TimeUpDialogModel::GiveUp() {
    if (OnGoingChallenge == 0 || !ConfirmGiveUp) {
        _onClose.OnNext(UIDialogResult::Cancel);
        return;
    }
    auto answered = WhileAlive([this](UIDialogResult answer) {
        if (answer == UIDialogResult::Cancel) _onClose.OnNext(UIDialogResult::Cancel);
    });
    ConfirmGiveUp(OnGoingChallenge, answered);
}
