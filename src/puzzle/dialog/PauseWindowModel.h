#pragma once

#include "app/screen/BaseModel.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"

// The pause window's one decision, made by the player: play on (true) or give up (false).
class PauseWindowModel : public BaseModel {
public:
    engine::Observable<bool> OnResume() const { return _onResume.AsObservable(); }

    void Init() override {}
    void Restart() { _onResume.OnNext(true); }
    void GiveUp() { _onResume.OnNext(false); }

private:
    engine::Subject<bool> _onResume;
};
