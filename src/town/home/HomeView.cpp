/*
 * Merges the menu buttons into one stream of menu types, passes on the banner clicks and aims one
 * guide arrow at a menu button. Parts that are absent are skipped, so a view built with only some
 * of them still works.
 */
#include "town/home/HomeView.h"

#include <utility>
#include <vector>

#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

engine::Observable<HomeView::MenuType> HomeView::OnClickMenu() const {
    const std::pair<engine::Button*, MenuType> buttons[] = {
        {_parts.shopButton.Get(), MenuType::Shop},
        {_parts.questButton.Get(), MenuType::Quest},
        {_parts.challengeButton.Get(), MenuType::Challenge},
        {_parts.menuButton.Get(), MenuType::Menu},
        {_parts.hideUiButton.Get(), MenuType::HideUi},
        {_parts.captureScreenButton.Get(), MenuType::CaptureScreenShot},
        {_parts.mapEditButton.Get(), MenuType::EditMap},
        {_parts.gachaButton.Get(), MenuType::Gacha},
        {_parts.mailBoxButton.Get(), MenuType::MailBox},
        {_parts.newsButton.Get(), MenuType::News},
    };
    std::vector<engine::Observable<MenuType>> streams;
    for (const auto& [button, type] : buttons) {
        // A part that was not supplied adds no stream, and the others keep working.
        if (!button) continue;
        // Copied by value because the callback outlives this loop and its local array.
        const MenuType menu = type;
        streams.push_back(button->OnClick().Select([menu](const engine::Unit&) { return menu; }));
    }
    return engine::Merge(std::move(streams));
}

engine::Observable<HomeEventBannerData> HomeView::OnClickEventBanner() const {
    // Merging an empty list still gives the caller a stream to subscribe to, one with no source
    // behind it.
    if (!_parts.bannerList) return engine::Merge(std::vector<engine::Observable<HomeEventBannerData>>{});
    return _parts.bannerList->OnClickBanner();
}

// A type without a guide, or a missing button, returns before the arrow is touched, so an arrow
// already showing stays where it was.
void HomeView::ShowGuide(MenuType type) {
    engine::Button* button = type == MenuType::Quest       ? _parts.questButton.Get()
                             : type == MenuType::Challenge ? _parts.challengeButton.Get()
                                                           : nullptr;
    engine::RectTransform* target = button ? engine::RectTransform::Of(button->GetGameObject()) : nullptr;
    if (!target) return;
    // The arrow is made on first use and then reused. It sits under the UI canvas, so
    // ChangeVisibleUI hides it along with the buttons; without a canvas none is made.
    if (!_uiGuide && _parts.uiCanvas) {
        _uiGuide = engine::Engine::Instance().Instantiate<UIGuide>(Nimbel::UI::GlobalCanvas::Prefabs().UIGuide,
                                                                   &_parts.uiCanvas->GetTransform());
    }
    if (UIGuide* guide = _uiGuide.Get()) guide->ShowGuide(*target, false, 0);
}
