/*
 * One instance, built on first use, holds the values; the end of a change clears them field by
 * field, so one newer value does not protect the others.
 */
#include "playerdata/app/TransitionParameter.h"

#include "app/screen/SceneLoadingHold.h"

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
    // Pointers are compared, so a new Friend made for the same data counts as newer and stays.
    if (FriendData == carried.FriendData) FriendData = nullptr;
    if (IsTutorialTransition == carried.IsTutorialTransition) IsTutorialTransition = false;
}

void TransitionParameter::Reset() {
    Clear();
    SceneLoadingHold::ReleaseAll();
}
