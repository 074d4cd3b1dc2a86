#pragma once

#include "app/screen/BaseModel.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"

// The home header's model: the shop tabs its heart and ruby buttons open.
class HomeHeaderModel : public BaseModel {
public:
    // Raises OnInit once and completes it.
    void Init() override;

    // The shop opens only once the tutorial is finished.
    void OpenHeartShop();
    void OpenRubyShop();

    engine::Observable<engine::Unit> OnInit() const { return _onInit.AsObservable(); }

private:
    engine::Subject<engine::Unit> _onInit;
};
