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

void TransitionParameter::Clear(const Carried& carried) {
    if (StageData == carried.StageData) StageData = Stage{};
    if (FriendData == carried.FriendData) FriendData = nullptr;
    if (IsTutorialTransition == carried.IsTutorialTransition) IsTutorialTransition = false;
}

void TransitionParameter::Reset() {
    Clear();
    IsSceneLoading = false;
}
