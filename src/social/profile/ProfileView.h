#pragma once

#include <utility>

#include "app/screen/BaseView.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "playerdata/social/ProfileSave.h"
#include "social/profile/PlayerIcon.h"

// The profile window: the player's icon, level, name and user id, the buttons that change icon and name,
// the copy button of the id and the close button. It never shows the account's password.
class ProfileView : public BaseView {
public:
    struct Parts {
        engine::Ref<PlayerIcon> playerIcon;
        engine::Ref<engine::Text> playerLevel;
        engine::Ref<engine::Text> playerName;
        engine::Ref<engine::Text> playerId;
        engine::Ref<engine::Button> changeIcon;
        engine::Ref<engine::Button> changeName;
        engine::Ref<engine::Button> copyId;
        engine::Ref<engine::Button> close;
    };

    explicit ProfileView(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void UpdateProfile(const ProfileSave& profile);

    engine::Observable<engine::Unit> OnClickClose() const { return _parts.close->OnClick(); }
    engine::Observable<engine::Unit> OnClickIcon() const { return _parts.changeIcon->OnClick(); }
    engine::Observable<engine::Unit> OnClickName() const { return _parts.changeName->OnClick(); }
    engine::Observable<engine::Unit> OnClickCopyId() const { return _parts.copyId->OnClick(); }

private:
    Parts _parts;
};
