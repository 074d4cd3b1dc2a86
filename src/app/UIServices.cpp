#include "app/UIServices.h"

namespace Nimbel::UI {

IPageAddresses* UIServices::Pages = nullptr;
IPlayerIdentity* UIServices::Player = nullptr;
IPlayerState* UIServices::PlayerState = nullptr;
IUISound* UIServices::Sound = nullptr;
IIconCache* UIServices::Icons = nullptr;
IReviewOpener* UIServices::Review = nullptr;

void UIServices::Reset() {
    Pages = nullptr;
    Player = nullptr;
    PlayerState = nullptr;
    Sound = nullptr;
    Icons = nullptr;
    Review = nullptr;
}

}  // namespace Nimbel::UI
