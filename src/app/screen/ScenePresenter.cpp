#include "app/screen/ScenePresenter.h"

#include "app/UIServices.h"
#include "app/stack/GlobalCanvas.h"
#include "app/toolkit/ScreenTap.h"
#include "engine/world/Camera.h"

// The names of the asset bundles that hold the icons, in the order a scene start loads them.
const char* const SceneStart::ExtraIconBundles[6] = {
    "icon_material", "icon_character", "icon_puzzle_item", "icon_player", "shop", "spot",
};
const char* const SceneStart::DecoProductionBundle = "map_production";

engine::Task<void> SceneStart::PrepareServices(bool enableTapEffect, bool loadExtraIcon, bool loadDeco,
                                               engine::CancellationToken token) {
    using Nimbel::UI::UIServices;
    // The scene change drew the stack as a screen overlay while no scene camera existed.
    if (Nimbel::UI::GlobalCanvas::Instance()) Nimbel::UI::GlobalCanvas::UIStack().UpdateCamera();
    ScreenTap::SetupSceneCamera(engine::Camera::Main(), enableTapEffect);
    Nimbel::UI::IIconCache* icons = UIServices::Icons.Get();
    if (!icons) co_return;
    icons->Clear();
    // Without a save or during the tutorial the scene starts with the icons its templates carry.
    Nimbel::UI::IPlayerState* player = UIServices::PlayerState.Get();
    if (!player || !player->IsUserExist() || !player->IsTutorialFinished()) co_return;
    if (loadExtraIcon) {
        for (const char* bundle : ExtraIconBundles) co_await icons->LoadIcon(bundle).WithCancellation(token);
    }
    if (loadDeco) {
        co_await icons->LoadDeco().WithCancellation(token);
        co_await icons->LoadIcon(DecoProductionBundle).WithCancellation(token);
    }
}
