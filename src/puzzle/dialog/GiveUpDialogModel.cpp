/*
 * Settles whether a give-up counts at once or has to pass the streak warning first.
 */
#include "puzzle/dialog/GiveUpDialogModel.h"

void GiveUpDialogModel::Init() {
    _onInit.OnNext(this);
    _onInit.OnCompleted();
}

void GiveUpDialogModel::GiveUp() {
    // An id of 0 means no streak; without an opener there is no way to ask.
    if (OnGoingChallenge == 0 || !ConfirmGiveUp) {
        _onGiveUp.OnNext(UIDialogResult::Cancel);
        return;
    }
    auto answered = WhileAlive([this](UIDialogResult answer) {
        // Back from the warning: this dialog stays.
        if (answer == UIDialogResult::Cancel) _onGiveUp.OnNext(UIDialogResult::Cancel);
    });
    ConfirmGiveUp(OnGoingChallenge, answered);
}
