/*
 * Connects the progression screens to the rest of the game. Register hands each screen's and
 * cell's template to the engine's registry, and sets two small openers as services, so that the
 * shop and the home menu can open windows through an interface without including the presenters.
 * It needs the engine instance to exist, and has to run before any of these windows is opened.
 */
#include "progression/ProgressionRegistration.h"

#include <functional>
#include <utility>

#include "app/stack/GlobalCanvas.h"
#include "app/stack/UIStack.h"
#include "engine/core/Engine.h"
#include "progression/ProgressionServices.h"
#include "progression/challenge/ChallengeCell.h"
#include "progression/challenge/ChallengeHintDialog.h"
#include "progression/challenge/ChallengePresenter.h"
#include "progression/collection/CollectionCell.h"
#include "progression/collection/CollectionPresenter.h"
#include "progression/event/EventPresenter.h"
#include "progression/friendship/CharacterRewardDialog.h"
#include "progression/levelup/LevelupPopup.h"
#include "progression/menu/MenuPresenter.h"
#include "progression/quest/QuestCell.h"
#include "progression/quest/QuestPresenter.h"
#include "shop/ShopServices.h"

namespace {

// The gacha's menu button: the home menu as a plain window, whose answer nobody waits for.
class GachaMenuOpener final : public IShopMenu {
public:
    void OpenMenu() override {
        Nimbel::UI::GlobalCanvas::UIStack().Open<MenuPresenter>(
            Nimbel::UI::GlobalCanvas::Prefabs().MenuWindow);
    }
};

// Lives at namespace scope, so it outlasts the Register call that hands it to ShopServices.
GachaMenuOpener g_gachaMenu;

// The home menu's collection entry: the book over the menu, which comes back when the book has gone.
class CollectionOpener final : public IMenuWindow {
public:
    // Pushes onto the stack the caller passes in, not the global one, so the book lies over the
    // menu that asked for it. onClosed is moved on to the push and is not called here.
    void Open(Nimbel::UI::UIStack& stack, std::function<void()> onClosed) override {
        stack
            .PushPrefab<CollectionPresenter>(Nimbel::UI::GlobalCanvas::Prefabs().CollectionWindow,
                                             std::move(onClosed))
            .Show();
    }
};

CollectionOpener g_collection;

}  // namespace

void ProgressionRegistration::Register() {
    engine::TemplateRegistry& templates = engine::Engine::Instance().GetTemplates();
    ChallengePresenter::RegisterTemplate(templates);
    ChallengeCell::RegisterTemplate(templates);
    ChallengeHintDialog::RegisterTemplate(templates);
    LevelupPopup::RegisterTemplate(templates);
    CharacterRewardDialog::RegisterTemplate(templates);
    MenuPresenter::RegisterTemplate(templates);
    // The openers look up their prefabs only when a window is opened, so they can be set before
    // the collection templates below are registered.
    ShopServices::Menu.Set(g_gachaMenu);
    ProgressionServices::CollectionWindow.Set(g_collection);
    QuestPresenter::RegisterTemplate(templates);
    QuestCell::RegisterTemplate(templates);
    EventPresenter::RegisterTemplate(templates);
    CollectionPresenter::RegisterTemplate(templates);
    CollectionCell::RegisterTemplate(templates);
}
