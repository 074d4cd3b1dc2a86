#pragma once

#include <memory>

#include "app/screen/BaseModel.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "puzzle/PuzzleResult.h"
#include "store/ItemData.h"

// The result screen's model: the game's result, published once at Init, and what the screen writes to the
// user save: the count of a box the player chose to open, and the treasure it held.
class PuzzleResultModel : public BaseModel {
public:
    engine::Observable<std::shared_ptr<PuzzleResult>> OnInit() const { return _onInit.AsObservable(); }
    const std::shared_ptr<PuzzleResult>& Result() const { return _result; }
    void SetResult(std::shared_ptr<PuzzleResult> result) { _result = std::move(result); }

    // Emits the result once, then completes.
    void Init() override;
    // The player chose to open the treasure box: counted in the achievements (and the challenges they feed)
    // and written at once, whatever the box's video then does.
    void CountOpenTreasure();
    // A ruby treasure joins the clear's queued ruby record, with the treasure group of the stage; any
    // other item joins the dropped-item queue. The user save is written at once.
    void OpenTreasure(const ItemData& item);

private:
    engine::Subject<std::shared_ptr<PuzzleResult>> _onInit;
    std::shared_ptr<PuzzleResult> _result;
};
