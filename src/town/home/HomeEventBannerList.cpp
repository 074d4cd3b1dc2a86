/*
 * Builds the home's banners from a list of entries and keeps the shown one's time up to date.
 * SetBannerList fills banners and data in step, so that _currentIndex points into both. Update
 * counts frames and calls UpdateSec, and a tap goes through TapBanner to the subject that
 * listeners subscribe to.
 */
#include "town/home/HomeEventBannerList.h"

#include "engine/core/Engine.h"

void HomeEventBannerList::SetBannerList(std::vector<HomeEventBannerData> data) {
    // The objects are destroyed before the refs are cleared; a banner that is already gone reads
    // as null and is passed over.
    for (const engine::Ref<HomeEventBanner>& banner : _banners)
        if (HomeEventBanner* old = banner.Get()) engine::Engine::Instance().Destroy(old->GetGameObject());
    _banners.clear();
    _bannerData = std::move(data);
    _currentIndex = 0;
    engine::GameObject* container = _parts.container.Get();
    engine::Transform* parent = container ? &container->GetTransform() : &GetGameObject().GetTransform();
    for (std::size_t i = 0; i < _bannerData.size(); ++i) {
        const HomeEventBannerData& entry = _bannerData[i];
        auto* banner = engine::Engine::Instance().Instantiate<HomeEventBanner>(_parts.bannerPrefab, parent);
        // A banner that could not be made still takes its place as an empty ref, which keeps every
        // later index equal to its entry's.
        _banners.emplace_back(banner);
        if (!banner) continue;
        banner->SetData(entry);
        banner->SetRemainingTime(entry.RemainingTime());
        // Every banner raises the current entry; its subscription goes with it.
        SubscribeCell(*banner, banner->OnClickBanner(), [this] { TapBanner(); });
        banner->GetGameObject().SetActive(i == 0);
    }
}

void HomeEventBannerList::UpdateSec() {
    // An empty list leaves the index at 0, equal to the size, so nothing is read.
    if (_currentIndex >= _banners.size()) return;
    if (HomeEventBanner* banner = _banners[_currentIndex].Get())
        banner->SetRemainingTime(_bannerData[_currentIndex].RemainingTime());
}

void HomeEventBannerList::TapBanner() {
    if (_currentIndex < _bannerData.size()) _onClickBanner.OnNext(_bannerData[_currentIndex]);
}

void HomeEventBannerList::Update() {
    // With 60 frames, 59 calls return here and the 60th refreshes. A new list does not restart the
    // count, so its first refresh may come sooner.
    if (++_frames < CountdownFrames) return;
    _frames = 0;
    UpdateSec();
}
