#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "playerdata/puzzle/BoosterType.h"

// One booster button of the puzzle HUD: its owned count (or a plus badge when none is owned), and the
// seconds left of a running effect on a disabled button.
class BoosterButton final : public engine::Component {
public:
    struct Parts {
        engine::Ref<engine::GameObject> plusBase;
        engine::Ref<engine::GameObject> countBase;
        engine::Ref<engine::Text> countLabel;
        engine::Ref<engine::GameObject> timeBase;
        engine::Ref<engine::Text> timeLabel;
    };

    BoosterButton() = default;
    explicit BoosterButton(Parts parts) : _parts(std::move(parts)) {}

    BoosterType Type() const { return _type; }
    void SetType(BoosterType type) { _type = type; }
    // The button's type at the moment of each click.
    engine::Observable<BoosterType> OnClick() const { return _onClick.AsObservable(); }

    // 0 or less shows the plus badge in place of the count.
    void SetCount(std::int32_t count);
    void SetTime(std::int32_t time);
    void SetInteractable(bool interactable, bool showTime);

    const Parts& GetParts() const { return _parts; }
    engine::Button* Button() const { return _button.Get(); }

protected:
    void Awake() override;

private:
    Parts _parts;
    engine::Ref<engine::Button> _button;
    BoosterType _type = BoosterType::Hint;
    engine::Subject<BoosterType> _onClick;
};
