#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/screen/BaseModel.h"
#include "app/stack/UIDialogResult.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "store/ItemData.h"

// Opens the streak warning for the challenge and hands its answer to the callback once it has closed.
using GiveUpConfirmOpener =
    std::function<void(std::int32_t challengeId, std::function<void(UIDialogResult)>)>;

// Whether the player really gives the paused game up, losing what it dropped; a running streak is
// warned about first.
class GiveUpDialogModel : public BaseModel {
public:
    GiveUpDialogModel() = default;
    GiveUpDialogModel(const GiveUpDialogModel&) = delete;
    GiveUpDialogModel& operator=(const GiveUpDialogModel&) = delete;

    // Set by Show before Init.
    std::vector<ItemData> ItemList;
    std::int32_t OnGoingChallenge = 0;
    // How the warning is opened; its presenter sets it.
    GiveUpConfirmOpener ConfirmGiveUp;

    engine::Observable<GiveUpDialogModel*> OnInit() const { return _onInit.AsObservable(); }
    // Cancel: the player gives up.
    engine::Observable<UIDialogResult> OnGiveUp() const { return _onGiveUp.AsObservable(); }

    void Init() override;
    // Without a streak the answer is Cancel at once; with one, only when the warning answers Cancel.
    void GiveUp();

private:
    engine::Subject<GiveUpDialogModel*> _onInit;
    engine::Subject<UIDialogResult> _onGiveUp;
};
