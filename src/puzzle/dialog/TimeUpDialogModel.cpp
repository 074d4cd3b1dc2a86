/*
 * Turns the player's choice after time has run out into a close result, going through the shop or
 * the streak warning first where needed. Both detours answer later by callback, and each callback
 * checks the shared _alive flag before it touches the model.
 */
#include "puzzle/dialog/TimeUpDialogModel.h"

#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/puzzle/BoosterType.h"
#include "puzzle/PuzzleServices.h"

// Announces the model once and ends the stream, so the public fields must be filled before this
// call.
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
    // The shop may return after the dialog is gone, hence the weak pointer. The stock is read
    // afresh from the save, so leaving without a purchase simply reports the old count, and the
    // player has to tap again to use a booster.
    shop->OpenShopFromPuzzle(ShopType::Booster, [this, alive = std::weak_ptr<bool>(_alive)] {
        const auto held = alive.lock();
        if (!held || !*held) return;
        ExtendItemCount = UserManager::Instance().User->GetBoosterCount(BoosterType::ExtendTime);
        _onUpdateCount.OnNext(ExtendItemCount);
    });
}

void TimeUpDialogModel::GiveUp() {
    if (OnGoingChallenge == 0 || !ConfirmGiveUp) {
        _onClose.OnNext(UIDialogResult::Cancel);
        return;
    }
    ConfirmGiveUp(OnGoingChallenge, [this, alive = std::weak_ptr<bool>(_alive)](UIDialogResult answer) {
        const auto held = alive.lock();
        if (!held || !*held) return;
        // Cancel is passed on as the decision to give up. After another answer the time-up dialog
        // stays open.
        if (answer == UIDialogResult::Cancel) _onClose.OnNext(UIDialogResult::Cancel);
    });
}
