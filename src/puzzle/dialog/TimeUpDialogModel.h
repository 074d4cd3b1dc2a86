#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/screen/BaseModel.h"
#include "app/stack/UIDialogResult.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "puzzle/dialog/GiveUpDialogModel.h"
#include "store/ItemData.h"

// The choice when the clock has run out: one extend-time booster to play on (Ok), or give up (Cancel).
// With none in stock, use opens the booster shop and waits for the player to try again.
class TimeUpDialogModel : public BaseModel {
public:
    TimeUpDialogModel() = default;
    TimeUpDialogModel(const TimeUpDialogModel&) = delete;
    TimeUpDialogModel& operator=(const TimeUpDialogModel&) = delete;

    // Set by Show before Init.
    std::vector<ItemData> ItemList;
    std::int32_t OnGoingChallenge = 0;
    std::int32_t ExtendItemCount = 0;
    // How the streak warning is opened; its presenter sets it.
    GiveUpConfirmOpener ConfirmGiveUp;

    engine::Observable<TimeUpDialogModel*> OnInit() const { return _onInit.AsObservable(); }
    engine::Observable<UIDialogResult> OnClose() const { return _onClose.AsObservable(); }
    engine::Observable<std::int32_t> OnUpdateCount() const { return _onUpdateCount.AsObservable(); }

    void Init() override;
    void UseExtendItem();
    void GiveUp();

private:
    engine::Subject<TimeUpDialogModel*> _onInit;
    engine::Subject<UIDialogResult> _onClose;
    engine::Subject<std::int32_t> _onUpdateCount;
};
