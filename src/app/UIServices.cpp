#include "app/UIServices.h"

namespace Nimbel::UI {

IPageAddresses* UIServices::Pages = nullptr;
IPlayerIdentity* UIServices::Player = nullptr;
IUISound* UIServices::Sound = nullptr;
IReviewOpener* UIServices::Review = nullptr;

void UIServices::Reset() {
    Pages = nullptr;
    Player = nullptr;
    Sound = nullptr;
    Review = nullptr;
}

}  // namespace Nimbel::UI
