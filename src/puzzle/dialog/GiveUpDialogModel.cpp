#include "puzzle/dialog/GiveUpDialogModel.h"

void GiveUpDialogModel::Init() {
    _onInit.OnNext(this);
    _onInit.OnCompleted();
}

void GiveUpDialogModel::GiveUp() {
    if (OnGoingChallenge == 0 || !ConfirmGiveUp) {
        _onGiveUp.OnNext(UIDialogResult::Cancel);
        return;
    }
    ConfirmGiveUp(OnGoingChallenge, [this, alive = std::weak_ptr<bool>(_alive)](UIDialogResult answer) {
        const auto held = alive.lock();
        if (!held || !*held) return;
        // Back from the warning: this dialog stays.
        if (answer == UIDialogResult::Cancel) _onGiveUp.OnNext(UIDialogResult::Cancel);
    });
}
