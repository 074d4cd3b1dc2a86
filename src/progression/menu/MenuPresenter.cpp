/*
 * Joins the menu's view to its model and builds the window's template. SubscribeEvent passes
 * clicks and switch changes to the model and takes back the starting values, the friend answer and
 * the cover signal. Closing goes through Hide, whose number is the dialog's answer.
 * RegisterTemplate builds the object tree in code and hands the buttons and switches to the view
 * as its parts.
 */
#include "progression/menu/MenuPresenter.h"

#include <memory>
#include <string>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

void MenuPresenter::OnShow() {
    // A covered menu has been switched off, so it is made active before its show animation starts.
    GetGameObject().SetActive(true);
    ViewAnimation().Show();
}

void MenuPresenter::SubscribeEvent() {
    MenuModel* model = Model();
    MenuView& view = *View();
    if (!model) return;
    Subscribe(view.OnClickClose(), [this] { Hide(0); });
    Subscribe(view.OnClickMenu(), [model](MenuView::MenuType type) { model->ClickMenu(type); });
    Subscribe(view.OnBgmValueChange(), [model](bool on) { model->ChangeBgmValue(on); });
    Subscribe(view.OnSeValueChange(), [model](bool on) { model->ChangeSeValue(on); });
    Subscribe(model->OnInit(), [&view](std::pair<bool, bool> values) { view.Init(values); });
    Subscribe(model->OnOpenFriend(), [this](std::int32_t result) { Hide(result); });
    // Covering only switches the object off; it gives no answer, so the menu stays on the stack
    // underneath.
    Subscribe(model->OnCoverMenu(), [this](bool covered) {
        if (covered)
            GetGameObject().SetActive(false);
        else
            OnShow();
    });
}

void MenuPresenter::RegisterTemplate(engine::TemplateRegistry& templates) {
    const std::string name = Nimbel::UI::PrefabRegister().MenuWindow;
    // The factory can run after this function has returned, so it keeps its own copy of the name.
    templates.Register(name, [name] {
        using engine::GameObject;
        using Nimbel::UI::UIBuilder;
        auto root = std::make_unique<GameObject>(name);
        GameObject& window = UIBuilder::DialogContainer(*root, {1400, 1000});
        engine::Text& title = UIBuilder::LocalizedLabel(window, "Title", {800, 80}, "ui_menu_title");
        engine::RectTransform::Ensure(title.GetGameObject()).SetAnchoredPosition({0, 440});
        struct Entry {
            const char* name;
            const char* label;
        };
        // In MenuType order, two columns of five.
        const Entry entries[MenuView::MenuCount] = {
            {"Inventory", "ui_menu_inventory"}, {"Profile", "ui_menu_profile"},
            {"Friend", "ui_menu_friend"},       {"Collection", "ui_menu_collection"},
            {"Ruby", "ui_menu_ruby"},           {"DeviceMigration", "ui_menu_migration"},
            {"Language", "ui_menu_language"},   {"PrivacyPolicy", "ui_menu_privacy_policy"},
            {"Help", "ui_menu_help"},           {"BackToTitle", "ui_menu_back_to_title"},
        };
        MenuView::Parts parts;
        for (std::int32_t i = 0; i < MenuView::MenuCount; ++i) {
            // Entries 0 to 4 go down the left column and 5 to 9 down the right. For i = 7, x is
            // 330 and y is 300 - 120 * 2 = 60.
            const float x = i < 5 ? -330.0f : 330.0f;
            const float y = 300.0f - 120.0f * static_cast<float>(i % 5);
            UIBuilder::ButtonParts entry = UIBuilder::MakeButton(window, entries[i].name, {x, y}, {560, 100});
            UIBuilder::Localize(*entry.label, entries[i].label);
            // The index is the menu type the view will send, so the table's order decides what
            // each button opens.
            parts.entries[i] = entry.button;
        }
        const auto toggle = [&window](const std::string& switchName, const char* label, float x) {
            engine::Text& caption = UIBuilder::LocalizedLabel(window, switchName + "Label", {200, 80}, label);
            // The caption sits left of the given x and the button right of it: for x -330 they
            // stand at -490 and -270.
            engine::RectTransform::Ensure(caption.GetGameObject()).SetAnchoredPosition({x - 160, -330});
            UIBuilder::ButtonParts button =
                UIBuilder::MakeButton(window, switchName, {x + 60, -330}, {200, 80});
            auto& slider = UIBuilder::ImagePanel(button.button->GetGameObject(), "Slider", {200, 80})
                               .GetGameObject()
                               .AddComponent<engine::Slider>();
            // The slider's image is as large as the button it lies on, so it must let taps through
            // to the button.
            slider.GetGameObject().GetComponent<engine::Image>()->SetRaycastTarget(false);
            return &button.button->GetGameObject().AddComponent<ToggleSwitch>(
                ToggleSwitch::Parts{button.button, &slider});
        };
        parts.bgmSwitch = toggle("Bgm", "ui_menu_bgm", -330);
        parts.seSwitch = toggle("Se", "ui_menu_se", 330);
        UIBuilder::ButtonParts close = UIBuilder::MakeButton(window, "Close", {620, 440}, {120, 90});
        UIBuilder::Localize(*close.label, "ui_close");
        parts.close = close.button;
        root->AddComponent<MenuView>(std::move(parts));
        root->AddComponent<MenuPresenter>();
        return root;
    });
}
