#pragma once

#include <memory>
#include <utility>

#include "app/screen/BaseView.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Button.h"
#include "playerdata/social/FriendManager.h"
#include "social/profile/ProfileHeader.h"

// The friend town's own UI over the map: the friend's header (name, icon and level, no experience) and
// the back, previous and next buttons.
class FriendView : public BaseView {
public:
    struct Parts {
        engine::Ref<engine::Button> back;
        engine::Ref<engine::Button> goPrevious;
        engine::Ref<engine::Button> goNext;
        engine::Ref<ProfileHeader> header;
    };

    explicit FriendView(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetProfile(const FriendData& friendData);

    engine::Observable<engine::Unit> OnClickBack() const { return _parts.back->OnClick(); }
    engine::Observable<engine::Unit> OnClickNext() const { return _parts.goNext->OnClick(); }
    engine::Observable<engine::Unit> OnClickPrev() const { return _parts.goPrevious->OnClick(); }

private:
    Parts _parts;
};
