#include "town/home/HomeView.h"

#include <utility>
#include <vector>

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
        if (!button) continue;
        const MenuType menu = type;
        streams.push_back(button->OnClick().Select([menu](const engine::Unit&) { return menu; }));
    }
    return engine::Merge(std::move(streams));
}

engine::Observable<HomeEventBannerData> HomeView::OnClickEventBanner() const {
    if (!_parts.bannerList) return engine::Merge(std::vector<engine::Observable<HomeEventBannerData>>{});
    return _parts.bannerList->OnClickBanner();
}
