#pragma once

#include "app/UIServices.h"

// The player's save as the UI kit asks for it, through the user manager: whether a save exists (asking
// loads nothing), the tutorial's end, the sound settings and the notification flags of the badges.
class SavedPlayerState final : public Nimbel::UI::IPlayerState {
public:
    static SavedPlayerState& Instance();

    bool IsUserExist() const override;
    bool IsTutorialFinished() const override;
    SettingSave& Settings() override;
    engine::Observable<bool> NotificationFlag(BadgeType type) override;
};
