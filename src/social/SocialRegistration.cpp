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
#include "social/profile/ProfilePresenter.h"

namespace {

class ProfileWindowOpener final : public IMenuWindow {
public:
    void Open(Nimbel::UI::UIStack& stack, std::function<void()> onClosed) override {
        const std::string& name = Nimbel::UI::GlobalCanvas::Prefabs().ProfileWindow;
        // The window answers nothing: its pop action is the opener's alone.
        stack.PushPrefab<ProfilePresenter>(name, std::move(onClosed)).Show();
    }
};

ProfileWindowOpener g_profileWindow;

}  // namespace

void SocialRegistration::Register() {
    engine::TemplateRegistry& templates = engine::Engine::Instance().GetTemplates();
    ProfilePresenter::RegisterTemplate(templates);
    NameChangeDialog::RegisterTemplate(templates);
    IconChangeDialog::RegisterTemplate(templates);
    IconChangeCell::RegisterTemplate(templates);
    ProgressionServices::ProfileWindow.Set(g_profileWindow);
    FriendMenuPresenter::RegisterTemplate(templates);
    FriendMenuCell::RegisterTemplate(templates);
    ExtraTrunkDialog::RegisterTemplate(templates);
    FriendPresenter::RegisterScene(engine::Engine::Instance().GetScenes());
}
