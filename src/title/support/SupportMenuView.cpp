/*
 * Merges the clicks of the entry buttons into one stream of menu types and hands out the close
 * button's clicks separately.
 */
#include "title/support/SupportMenuView.h"

#include <utility>

void SupportMenuView::Awake() {
    const std::pair<const engine::Ref<engine::Button>*, SupportMenuType> entries[] = {
        {&_parts.news, SupportMenuType::News},
        {&_parts.deviceMigration, SupportMenuType::DeviceMigration},
        {&_parts.privacyPolicy, SupportMenuType::PrivacyPolicy},
        {&_parts.help, SupportMenuType::Help},
        {&_parts.clearCache, SupportMenuType::ClearCache},
        {&_parts.contact, SupportMenuType::Contact},
        {&_parts.right, SupportMenuType::RightNotation},
    };
    for (const auto& entry : entries) {
        const SupportMenuType type = entry.second;
        engine::Button* target = entry.first->Get();
        // An entry without a button is passed over and the others still work.
        if (!target) continue;
        // The type is captured by value, as the table is gone when Awake returns.
        Subscribe(target->OnClick(), [this, type] { _onClickMenu.OnNext(type); });
    }
}

engine::Observable<engine::Unit> SupportMenuView::OnClickClose() const {
    if (engine::Button* close = _parts.close.Get()) return close->OnClick();
    // Gives the caller a stream to subscribe to even without a close button; it never sends.
    return engine::Subject<engine::Unit>().AsObservable();
}
