#pragma once

#include <cstdint>
#include <utility>

#include "app/screen/BaseView.h"
#include "app/toolkit/CountUpText.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "playerdata/StaminaSave.h"
#include "playerdata/social/ProfileSave.h"
#include "town/home/IHomeHeaderProfile.h"

// The home header: the hearts with the time to the next one, the ruby total, and the player's strip
// (level, experience, name and icon). Its buttons lead to the shop.
class HomeHeaderView : public BaseView {
public:
    struct Parts {
        engine::Ref<CountUpText> ruby;
        engine::Ref<engine::Text> heartCount;
        engine::Ref<engine::Text> heartRecoverTime;
        // Behind the refill timer, which hides with it.
        engine::Ref<engine::GameObject> heartBase;
        // The player's strip, an IProfileStrip; null when no folder builds one.
        engine::Ref<engine::Component> profile;
        engine::Ref<engine::Button> heartButton;
        engine::Ref<engine::Button> rubyButton;
    };

    explicit HomeHeaderView(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // "current/max"; below the maximum also the time to the next heart as minutes and two-digit seconds.
    void UpdateHeart(const HeartData& heartData);
    // Counts up to the total while the animation is on, else shows it at once.
    void UpdateRuby(std::int32_t total);
    void SetAnimationText(bool animation) { _animationCountText = animation; }
    void UpdateXp(const ExpData& expData);
    void UpdateProfile(const ProfileSave& profile);
    void HideProfileHeader();

    engine::Observable<engine::Unit> OnClickHeartButton() const;
    engine::Observable<engine::Unit> OnClickRubyButton() const;

private:
    IProfileStrip* Profile() const { return dynamic_cast<IProfileStrip*>(_parts.profile.Get()); }

    Parts _parts;
    bool _animationCountText = false;
};
