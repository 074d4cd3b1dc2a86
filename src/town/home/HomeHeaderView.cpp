/*
 * Writes heart, ruby and profile data into the header's parts. Text, counter and strip parts are
 * looked up on each update and skipped when null, while the two buttons are used unchecked and
 * must be set.
 */
#include "town/home/HomeHeaderView.h"

#include <algorithm>
#include <cstdio>
#include <string>

void HomeHeaderView::UpdateHeart(const HeartData& heartData) {
    if (engine::Text* count = _parts.heartCount.Get())
        count->SetText(std::to_string(heartData.CurrentHeart) + "/" + std::to_string(heartData.MaxHeart));
    const bool recovering = heartData.CurrentHeart < heartData.MaxHeart;
    if (recovering) {
        const std::int32_t secs = std::max(0, heartData.TimeToRecoverSec);
        // The largest 32-bit value gives 35791394:07, 11 characters and the terminator, so 24
        // bytes are enough.
        char time[24];
        std::snprintf(time, sizeof time, "%d:%02d", secs / 60, secs % 60);
        if (engine::Text* timer = _parts.heartRecoverTime.Get()) timer->SetText(time);
    }
    // Runs for full hearts too, which is what hides a timer left from an earlier update.
    if (engine::GameObject* base = _parts.heartBase.Get()) base->SetActive(recovering);
}

// The animation flag is read at this moment, so SetAnimationText has to come before the total it
// should affect.
void HomeHeaderView::UpdateRuby(std::int32_t total) {
    if (CountUpText* ruby = _parts.ruby.Get()) ruby->UpdateValue(total, _animationCountText);
}

void HomeHeaderView::UpdateXp(const ExpData& expData) {
    if (IProfileStrip* profile = Profile()) {
        profile->SetLevel(expData.Lv);
        profile->SetXp(expData.CurrentXp, expData.MaxXp);
    }
}

void HomeHeaderView::UpdateProfile(const ProfileSave& profile) {
    if (IProfileStrip* strip = Profile()) strip->SetProfile(profile.UserName.value_or(""), profile.Icon);
}

// Works on the plain component, so it needs no IProfileStrip.
void HomeHeaderView::HideProfileHeader() {
    if (engine::Component* profile = _parts.profile.Get()) profile->GetGameObject().SetActive(false);
}

engine::Observable<engine::Unit> HomeHeaderView::OnClickHeartButton() const {
    return _parts.heartButton->OnClick();
}

engine::Observable<engine::Unit> HomeHeaderView::OnClickRubyButton() const {
    return _parts.rubyButton->OnClick();
}
