/*
 * Chooses a language code when the component wakes and switches its object on or off by comparing
 * that code's type with its own.
 */
#include "app/text/LocalizeFilter.h"

#include "app/UIServices.h"
#include "engine/core/GameObject.h"

void LocalizeFilter::Awake() {
    using Tarka::DataType::Language;
    Nimbel::UI::IPlayerState* player = Nimbel::UI::UIServices::PlayerState.Get();
    // A missing player state counts as no save.
    const bool userExists = player && player->IsUserExist();
    const std::string suffix = userExists ? Language::Current : Language::GetDefaultSuffix();
    GetGameObject().SetActive(_type == Language::ConvertSuffixToType(suffix));
}
