#include "playerdata/app/TransitionParameter.h"

TransitionParameter& TransitionParameter::Instance() {
    static TransitionParameter instance;
    return instance;
}

void TransitionParameter::Clear() {
    StageData = Stage{};
    FriendData = nullptr;
    IsTutorialTransition = false;
}

void TransitionParameter::Reset() {
    Clear();
    IsSceneLoading = false;
}
