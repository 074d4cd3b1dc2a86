/*
 * Wires the social screens into the engine at start-up: window, dialog and cell templates and the
 * friend town's scene go to the engine's registries, and two adapters fill service slots of the
 * progression and town folders. Through those slots the lower folders reach the profile window and
 * the header strip by interface, with no include of this folder. Windows are later pushed by
 * template name, so Register has to run before the first one is opened.
 */
#include "social/SocialRegistration.h"

#include <functional>
#include <string>
#include <utility>

#include "app/stack/GlobalCanvas.h"
#include "app/stack/UIStack.h"
#include "engine/core/Engine.h"
#include "progression/ProgressionServices.h"
#include "social/friend/ExtraTrunkDialog.h"
#include "social/friend/FriendMenuCell.h"
#include "social/friend/FriendMenuPresenter.h"
#include "social/friend/FriendPresenter.h"
#include "social/profile/IconChangeCell.h"
#include "social/profile/IconChangeDialog.h"
#include "social/profile/NameChangeDialog.h"
#include "social/profile/ProfileHeader.h"
#include "social/profile/ProfilePresenter.h"
#include "town/TownServices.h"

namespace {

// Adapter for callers that know just IMenuWindow: they pass a stack and a callback and need no
// knowledge of ProfilePresenter.
class ProfileWindowOpener final : public IMenuWindow {
public:
    void Open(Nimbel::UI::UIStack& stack, std::function<void()> onClosed) override {
        const std::string& name = Nimbel::UI::GlobalCanvas::Prefabs().ProfileWindow;
        // The window answers nothing: its pop action is the opener's alone.
        stack.PushPrefab<ProfilePresenter>(name, std::move(onClosed)).Show();
    }
};

// Static storage keeps the object in place for the whole run, so a slot that refers to it does not
// dangle.
ProfileWindowOpener g_profileWindow;

// The player's strip of the home header.
class HomeHeaderProfile final : public IHomeHeaderProfile {
public:
    IProfileStrip& CreateProfile(engine::GameObject& parent) override {
        return ProfileHeader::Create(parent, "ProfileHeader");
    }
};

HomeHeaderProfile g_homeHeaderProfile;

}  // namespace

void SocialRegistration::Register() {
    engine::TemplateRegistry& templates = engine::Engine::Instance().GetTemplates();
    ProfilePresenter::RegisterTemplate(templates);
    NameChangeDialog::RegisterTemplate(templates);
    IconChangeDialog::RegisterTemplate(templates);
    IconChangeCell::RegisterTemplate(templates);
    ProgressionServices::ProfileWindow.Set(g_profileWindow);
    TownServices::HomeHeaderProfile.Set(g_homeHeaderProfile);
    FriendMenuPresenter::RegisterTemplate(templates);
    FriendMenuCell::RegisterTemplate(templates);
    ExtraTrunkDialog::RegisterTemplate(templates);
    FriendPresenter::RegisterScene(engine::Engine::Instance().GetScenes());
}
