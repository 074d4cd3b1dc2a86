/*
 * Builds the support menu's object tree and connects its input. The registered factory creates the
 * buttons, gives them to the view and adds the presenter; SubscribeEvent then sends entry clicks
 * to the model and close clicks to Hide.
 */
#include "title/support/SupportMenuPresenter.h"

#include <string>
#include <utility>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/TouchBlocker.h"
#include "app/toolkit/ExtensionMethod.h"
#include "engine/core/GameObject.h"

void SupportMenuPresenter::SubscribeEvent() {
    // The menu handler captures this reference, so the model must outlive the subscription.
    SupportMenuModel& model = *Model();
    SupportMenuView& view = *View();
    Subscribe(view.OnClickClose(), [this] { Hide(); });
    Subscribe(view.OnClickMenu(), [&model](SupportMenuView::SupportMenuType type) { model.ClickMenu(type); });
    // The blocker is optional: without one, a tap outside cannot close the menu through this
    // handler, and the close button still works.
    if (Nimbel::UI::TouchBlocker* blocker = Nimbel::ExtensionMethod::GetTouchBlocker(GetGameObject()))
        Subscribe(blocker->OnClick(), [this] { Hide(); });
}

void SupportMenuPresenter::RegisterTemplate(engine::TemplateRegistry& templates) {
    const std::string name = Nimbel::UI::PrefabRegister().SupportMenuDialog;
    // The factory copies the name because it can run after RegisterTemplate has returned, when the
    // local string is gone.
    templates.Register(name, [name] {
        using Nimbel::UI::UIBuilder;
        auto root = std::make_unique<engine::GameObject>(name);
        engine::GameObject& container = *UIBuilder::DimmedDialogContainer(*root, {1000, 1000}).window;
        UIBuilder::Label(container, "Title", {800, 80}, {0, 440});
        SupportMenuView::Parts parts;
        // Two columns of entries, in the order of the menu's types.
        const std::pair<const char*, engine::Ref<engine::Button>*> entries[] = {
            {"News", &parts.news},
            {"DeviceMigration", &parts.deviceMigration},
            {"PrivacyPolicy", &parts.privacyPolicy},
            {"Help", &parts.help},
            {"ClearCache", &parts.clearCache},
            {"Contact", &parts.contact},
            {"Right", &parts.right},
        };
        int index = 0;
        for (const auto& [entryName, slot] : entries) {
            // Even indexes go left and odd ones right, and the integer division gives each pair
            // one row. Help has index 3, so it lands at x 220, y 300 - 140 * 1 = 160; Right has
            // index 6 and sits alone on the left at y -120.
            const float column = index % 2 == 0 ? -220.0f : 220.0f;
            const float row = 300.0f - 140.0f * static_cast<float>(index / 2);
            *slot = UIBuilder::MakeButton(container, entryName, {column, row}, {400, 110}).button;
            ++index;
        }
        parts.close = UIBuilder::MakeButton(container, "Close", {0, -420}).button;
        // The entries table points into parts, so the move has to wait until the loop and the
        // close button have filled every slot.
        root->AddComponent<SupportMenuView>(std::move(parts));
        root->AddComponent<SupportMenuPresenter>();
        return root;
    });
}
