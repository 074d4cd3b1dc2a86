#pragma once

#include <cstdint>
#include <utility>

#include "app/screen/ScreenComponent.h"
#include "app/text/LocalizeText.h"
#include "assets/AssetBundleSpriteLoader.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "town/home/HomeTypes.h"

// One event banner of the home screen: its picture in the current language, its title and the time left.
// It holds the picture's bundle until its object goes.
class HomeEventBanner final : public ScreenComponent {
public:
    static constexpr const char* TemplateName = "HomeEventBanner";
    // The time label's text; its placeholder takes the time left.
    static constexpr const char* TimeKey = "ui_home_event_remaining";
    static constexpr const char* TimePlaceholder = "time";

    struct Parts {
        engine::Ref<engine::Button> bannerButton;
        engine::Ref<LocalizeText> time;
        engine::Ref<engine::Image> bannerImage;
        engine::Ref<engine::Text> title;
    };

    explicit HomeEventBanner(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    engine::Observable<engine::Unit> OnClickBanner() const { return _parts.bannerButton->OnClick(); }
    void SetData(const HomeEventBannerData& data);
    // One number and one unit, to the minute, a remainder not rounded up; 0 once over.
    void SetRemainingTime(std::int64_t seconds);

    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void OnDestroy() override { _spriteLoader.Dispose(); }

private:
    Parts _parts;
    Nimbel::AssetBundleSpriteLoader _spriteLoader;
};
