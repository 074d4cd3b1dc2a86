#pragma once

#include <utility>

#include "app/screen/BaseView.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Button.h"

// The pause window's two buttons: restart resumes the paused game (the stage is not started over).
class PauseWindowView : public BaseView {
public:
    struct Parts {
        engine::Ref<engine::Button> restartButton;
        engine::Ref<engine::Button> giveUpButton;
    };

    explicit PauseWindowView(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    engine::Observable<engine::Unit> OnClickRestart() const { return _parts.restartButton->OnClick(); }
    engine::Observable<engine::Unit> OnClickGiveUp() const { return _parts.giveUpButton->OnClick(); }

private:
    Parts _parts;
};
