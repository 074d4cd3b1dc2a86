#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "app/guide/UIGuide.h"
#include "app/screen/BaseView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Button.h"
#include "town/home/HomeEventBannerList.h"
#include "town/home/HomeTypes.h"
#include "town/map/MapPinchObserver.h"
#include "town/production/MapBuilding.h"
#include "town/residents/HomeCharacterGround.h"

// The home screen's UI over the town: the menu buttons and the event banners on a canvas shown and hidden
// as a whole, the tutorial's guide arrow at a menu button, and the town's production layer, residents'
// ground and zoom watcher for the presenter.
class HomeView : public BaseView {
public:
    using MenuType = HomeMenuType;

    struct Parts {
        engine::Ref<engine::Button> shopButton, questButton, challengeButton, menuButton, hideUiButton,
            captureScreenButton, mapEditButton, gachaButton, newsButton, mailBoxButton;
        engine::Ref<engine::GameObject> uiCanvas;
        engine::Ref<HomeEventBannerList> bannerList;
        engine::Ref<::MapBuilding> mapBuilding;
        engine::Ref<HomeCharacterGround> characterGround;
        engine::Ref<MapPinchObserver> pinchObserver;
    };

    explicit HomeView(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // The ten buttons as one stream of their menu types; no button gives DailySpot.
    engine::Observable<MenuType> OnClickMenu() const;

    engine::Observable<HomeEventBannerData> OnClickEventBanner() const;
    void SetEventData(std::vector<HomeEventBannerData> list) {
        if (_parts.bannerList) _parts.bannerList->SetBannerList(std::move(list));
    }

    void AddCharacter(std::int32_t characterId) {
        if (_parts.characterGround) _parts.characterGround->AddCharacter(characterId);
    }
    void ChangeVisibleUI(bool visible) {
        if (_parts.uiCanvas) _parts.uiCanvas->SetActive(visible);
    }
    // Points the guide arrow at the quest or the challenge button; other buttons get no guide.
    void ShowGuide(MenuType type);
    void HideGuide() {
        if (UIGuide* guide = _uiGuide.Get()) guide->HideGuide();
    }
    // The guide arrow; none before the first ShowGuide.
    UIGuide* Guide() const { return _uiGuide.Get(); }

    ::MapBuilding* MapBuilding() const { return _parts.mapBuilding.Get(); }
    HomeCharacterGround* CharacterNavigation() const { return _parts.characterGround.Get(); }
    MapPinchObserver* PinchObserver() const { return _parts.pinchObserver.Get(); }

private:
    Parts _parts;
    engine::Ref<UIGuide> _uiGuide;
};
