#pragma once

#include <cstdint>
#include <utility>

#include "app/buttons/ToggleSwitch.h"
#include "app/screen/BaseView.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Button.h"

// The home menu: its ten entries, the close button and the music and sound switches.
class MenuView : public BaseView {
public:
    enum class MenuType : std::int32_t {
        Inventory = 0,
        Profile = 1,
        Friend = 2,
        Collection = 3,
        Ruby = 4,
        DeviceMigration = 5,
        Language = 6,
        PrivacyPolicy = 7,
        Help = 8,
        BackToTitle = 9,
    };
    static constexpr std::int32_t MenuCount = 10;

    struct Parts {
        // By MenuType.
        engine::Ref<engine::Button> entries[MenuCount];
        engine::Ref<engine::Button> close;
        engine::Ref<ToggleSwitch> bgmSwitch;
        engine::Ref<ToggleSwitch> seSwitch;
    };

    explicit MenuView(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // The switches as the settings hold them (music on, sound on), without telling anyone.
    void Init(std::pair<bool, bool> values);

    engine::Observable<MenuType> OnClickMenu() const { return _onClickMenu.AsObservable(); }
    engine::Observable<engine::Unit> OnClickClose() const { return _parts.close->OnClick(); }
    engine::Observable<bool> OnBgmValueChange() const { return _parts.bgmSwitch->OnValueChange(); }
    engine::Observable<bool> OnSeValueChange() const { return _parts.seSwitch->OnValueChange(); }

protected:
    void Awake() override;

private:
    Parts _parts;
    engine::Subject<MenuType> _onClickMenu;
};
