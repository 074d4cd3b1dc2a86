/*
 * Connects the profile window's buttons to the model and the model's profile to the view, and
 * builds the window's object tree in code. RegisterTemplate stores a factory under the window's
 * name; each run of it makes a new tree with view and presenter on the root. SubscribeEvent then
 * carries clicks to the model and profile updates back to the view. Closing goes through Hide from
 * the button and from a tap on the blocker alike.
 */
#include "social/profile/ProfilePresenter.h"

#include <memory>
#include <string>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/TouchBlocker.h"
#include "app/toolkit/ExtensionMethod.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void ProfilePresenter::SubscribeEvent() {
    ProfileModel* model = Model();
    ProfileView& view = *View();
    if (!model) return;
    Subscribe(view.OnClickClose(), [this] { Hide(); });
    // The handlers hold the model as a raw pointer and the view by reference, so these
    // subscriptions must not outlive either.
    Subscribe(view.OnClickIcon(), [model] { model->OpenChangeIcon(); });
    Subscribe(view.OnClickName(), [model] { model->OpenChangeName(); });
    Subscribe(view.OnClickCopyId(), [model] { model->CopyId(); });
    Subscribe(model->OnUpdateProfile(), [&view](const ProfileSave* profile) {
        if (profile) view.UpdateProfile(*profile);
    });
    // The blocker is optional: without one, a tap beside the window has no handler here.
    if (Nimbel::UI::TouchBlocker* blocker = Nimbel::ExtensionMethod::GetTouchBlocker(GetGameObject()))
        Subscribe(blocker->OnClick(), [this] { Hide(); });
}

void ProfilePresenter::RegisterTemplate(engine::TemplateRegistry& templates) {
    const std::string name = Nimbel::UI::PrefabRegister().ProfileWindow;
    // The name is captured by value because the factory runs after this function has returned.
    templates.Register(name, [name] {
        using engine::GameObject;
        using Nimbel::UI::UIBuilder;
        auto root = std::make_unique<GameObject>(name);
        GameObject& window = *UIBuilder::DimmedDialogContainer(*root, {1200, 800}).window;
        engine::Text& title = UIBuilder::LocalizedLabel(window, "Title", {800, 80}, "ui_profile_title");
        engine::RectTransform::Ensure(title.GetGameObject()).SetAnchoredPosition({0, 340});
        ProfileView::Parts parts;
        PlayerIcon& icon = PlayerIcon::Create(window, "PlayerIcon", 240);
        engine::RectTransform::Ensure(icon.GetGameObject()).SetAnchoredPosition({-380, 100});
        parts.playerIcon = &icon;
        // Hands back the button alone, as the label needs nothing more once its text key is set.
        const auto button = [&window](const std::string& buttonName, engine::Vector2 position,
                                      engine::Vector2 size, const std::string& textKey) {
            UIBuilder::ButtonParts made = UIBuilder::MakeButton(window, buttonName, position, size);
            UIBuilder::Localize(*made.label, textKey);
            return made.button;
        };
        parts.changeIcon = button("ChangeIcon", {-380, -90}, UIBuilder::ButtonSize, "ui_profile_change_icon");
        // The text rows stand 110 apart, at y 200, 90 and -20. The buttons for name and id take
        // the y of their row, so a moved row needs its button moved too.
        engine::Text& levelLabel =
            UIBuilder::LocalizedLabel(window, "LevelLabel", {200, 70}, "ui_profile_level");
        engine::RectTransform::Ensure(levelLabel.GetGameObject()).SetAnchoredPosition({0, 200});
        parts.playerLevel = &UIBuilder::Label(window, "Level", {300, 70}, {250, 200});
        parts.playerName = &UIBuilder::Label(window, "Name", {500, 70}, {150, 90});
        parts.changeName = button("ChangeName", {450, 90}, {160, 80}, "ui_profile_change");
        engine::Text& idLabel = UIBuilder::LocalizedLabel(window, "IdLabel", {200, 70}, "ui_profile_id");
        engine::RectTransform::Ensure(idLabel.GetGameObject()).SetAnchoredPosition({-100, -20});
        parts.playerId = &UIBuilder::Label(window, "UserId", {300, 70}, {150, -20});
        parts.copyId = button("CopyId", {450, -20}, {160, 80}, "ui_profile_copy_id");
        UIBuilder::ButtonParts close = UIBuilder::MakeButton(window, "Close", {0, -300});
        UIBuilder::Localize(*close.label, "ui_close");
        parts.close = close.button;
        // The view takes the parts by move, so all of them have to be set before this line; its
        // click getters use the buttons without a check.
        root->AddComponent<ProfileView>(std::move(parts));
        root->AddComponent<ProfilePresenter>();
        return root;
    });
}
