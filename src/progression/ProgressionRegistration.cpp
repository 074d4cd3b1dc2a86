#include "progression/ProgressionRegistration.h"

#include "app/stack/GlobalCanvas.h"
#include "app/stack/UIStack.h"
#include "engine/core/Engine.h"
#include "progression/challenge/ChallengeCell.h"
#include "progression/challenge/ChallengeHintDialog.h"
#include "progression/challenge/ChallengePresenter.h"
#include "progression/friendship/CharacterRewardDialog.h"
#include "progression/levelup/LevelupPopup.h"
#include "progression/menu/MenuPresenter.h"
#include "shop/ShopServices.h"

namespace {

// The gacha's menu button: the home menu as a plain window, whose answer nobody waits for.
class GachaMenuOpener final : public IShopMenu {
public:
    void OpenMenu() override {
        Nimbel::UI::GlobalCanvas::UIStack().Open<MenuPresenter>(Nimbel::UI::GlobalCanvas::Prefabs().MenuWindow);
    }
};

GachaMenuOpener g_gachaMenu;

}  // namespace

void ProgressionRegistration::Register() {
    engine::TemplateRegistry& templates = engine::Engine::Instance().GetTemplates();
    ChallengePresenter::RegisterTemplate(templates);
    ChallengeCell::RegisterTemplate(templates);
    ChallengeHintDialog::RegisterTemplate(templates);
    LevelupPopup::RegisterTemplate(templates);
    CharacterRewardDialog::RegisterTemplate(templates);
    MenuPresenter::RegisterTemplate(templates);
    ShopServices::Menu.Set(g_gachaMenu);
}
