#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/screen/ScreenComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "town/home/HomeEventBanner.h"
#include "town/home/HomeTypes.h"

// The home screen's event banners: one banner per entry under the container, of which only the current
// one (always the first) shows and counts down, once every 60 frames. A tap on a banner raises the
// current entry.
class HomeEventBannerList final : public ScreenComponent {
public:
    static constexpr int CountdownFrames = 60;

    struct Parts {
        // The template of one banner.
        std::string bannerPrefab = HomeEventBanner::TemplateName;
        engine::Ref<engine::GameObject> container;
    };

    explicit HomeEventBannerList(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    engine::Observable<HomeEventBannerData> OnClickBanner() const { return _onClickBanner.AsObservable(); }

    // Replaces every banner by one per entry, in order.
    void SetBannerList(std::vector<HomeEventBannerData> data);
    // The current banner's time left.
    void UpdateSec();
    void TapBanner();

    const std::vector<engine::Ref<HomeEventBanner>>& Banners() const { return _banners; }

protected:
    void Update() override;

private:
    Parts _parts;
    engine::Subject<HomeEventBannerData> _onClickBanner;
    std::vector<HomeEventBannerData> _bannerData;
    std::vector<engine::Ref<HomeEventBanner>> _banners;
    std::size_t _currentIndex = 0;
    int _frames = 0;
};
