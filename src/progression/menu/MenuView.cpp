/*
 * Turns each entry's click into its menu type by casting the position in the entries array to the
 * enum, so both must keep the same order.
 */
#include "progression/menu/MenuView.h"

void MenuView::Awake() {
    for (std::int32_t i = 0; i < MenuCount; ++i) {
        if (engine::Button* entry = _parts.entries[i].Get()) {
            const auto type = static_cast<MenuType>(i);
            Subscribe(entry->OnClick(), [this, type] { _onClickMenu.OnNext(type); });
        }
    }
}

void MenuView::Init(std::pair<bool, bool> values) {
    if (ToggleSwitch* bgm = _parts.bgmSwitch.Get()) bgm->SetValue(values.first);
    if (ToggleSwitch* se = _parts.seSwitch.Get()) se->SetValue(values.second);
}
