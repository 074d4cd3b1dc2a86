/*
 * Fills and builds the two dialogs that stand before a gacha draw, one for enough rubies and one
 * for too few. A template creates the labels and buttons and hands them to the component, which
 * binds its animation and cancel button in Awake. The opener then calls SetData and Show, and
 * itself subscribes to OK or the shop button, as nothing here reacts to those.
 */
#include "shop/gacha/GachaConfirmDialog.h"

#include <string>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/ViewAnimation.h"
#include "app/text/TextManager.h"
#include "engine/ui/RectTransform.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"

namespace {

std::string Bold(std::int32_t value) {
    return "<b>" + std::to_string(value) + "</b>";
}

// The inner call looks up the text and fills in totalPrice; the outer one works on that result and
// fills in drawCount.
std::string Announcement(std::int32_t totalPrice, std::int32_t drawCount) {
    return TextManager::Replace(TextManager::ReplaceWithKey("ui_gacha_draw", "totalPrice", totalPrice), "drawCount",
                                drawCount);
}

std::int32_t Rubies() {
    return UserManager::Instance().User->Ruby.GetTotal();
}

}  // namespace

// Has to run before Show, which does nothing while no animation is bound.
void GachaConfirmDialog::Awake() {
    BindViewAnimation(GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>());
    if (engine::Button* cancel = _parts.cancelButton.Get()) Subscribe(cancel->OnClick(), [this] { Hide(); });
}

// The price already covers all draws and is not multiplied by the count here. The ruby total is
// read at the time of the call and does not follow later changes: with 3000 rubies held and a
// price of 300, the labels show 3000 and 2700 in bold. The opener picks this dialog when the
// rubies cover the price, which keeps the second number from going below zero.
void GachaConfirmDialog::SetData(std::int32_t totalPrice, std::int32_t drawCount) {
    if (engine::Text* text = _parts.announcement.Get()) text->SetText(Announcement(totalPrice, drawCount));
    if (engine::Text* text = _parts.beforeRuby.Get()) text->SetText(Bold(Rubies()));
    if (engine::Text* text = _parts.afterRuby.Get()) text->SetText(Bold(Rubies() - totalPrice));
}

void GachaConfirmDialog::Show() {
    if (Nimbel::UI::ViewAnimation* animation = BoundAnimation()) animation->Show();
}

void GachaConfirmShortageDialog::Awake() {
    BindViewAnimation(GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>());
    if (engine::Button* cancel = _parts.cancelButton.Get()) Subscribe(cancel->OnClick(), [this] { Hide(); });
}

// There is no label for the rubies afterwards: 200 held against a price of 300 would give -100.
void GachaConfirmShortageDialog::SetData(std::int32_t totalPrice, std::int32_t drawCount) {
    if (engine::Text* text = _parts.announcement.Get()) text->SetText(Announcement(totalPrice, drawCount));
    if (engine::Text* text = _parts.beforeRuby.Get()) text->SetText(Bold(Rubies()));
}

void GachaConfirmShortageDialog::Show() {
    if (Nimbel::UI::ViewAnimation* animation = BoundAnimation()) animation->Show();
}

void GachaConfirmDialog::RegisterTemplate(engine::TemplateRegistry& templates) {
    using Nimbel::UI::UIBuilder;
    const Nimbel::UI::PrefabRegister prefabs;
    UIBuilder::RegisterDialog(templates, prefabs.GachaConfirmDialog, {1100, 700},
                              [](engine::GameObject& root, engine::GameObject& window) {
                                  // The parts point into the tree of the one dialog being built,
                                  // so each dialog gets its own set.
                                  Parts parts;
                                  parts.announcement = &UIBuilder::Label(window, "Announcement", {1000, 160}, {0, 180});
                                  parts.beforeRuby = &UIBuilder::Label(window, "BeforeRuby", {300, 80}, {-200, 0});
                                  parts.afterRuby = &UIBuilder::Label(window, "AfterRuby", {300, 80}, {200, 0});
                                  UIBuilder::ButtonParts ok = UIBuilder::MakeButton(window, "Ok", UIBuilder::OkPosition);
                                  UIBuilder::Localize(*ok.label, "ui_ok");
                                  parts.okButton = ok.button;
                                  UIBuilder::ButtonParts cancel =
                                      UIBuilder::MakeButton(window, "Cancel", UIBuilder::CancelPosition);
                                  UIBuilder::Localize(*cancel.label, "ui_cancel");
                                  parts.cancelButton = cancel.button;
                                  // The component goes on last, because the parts are moved into
                                  // it and would miss anything built later.
                                  root.AddComponent<GachaConfirmDialog>(std::move(parts));
                              });
    UIBuilder::RegisterDialog(templates, prefabs.GachaConfirmShortageDialog, {1100, 700},
                              [](engine::GameObject& root, engine::GameObject& window) {
                                  GachaConfirmShortageDialog::Parts parts;
                                  parts.announcement = &UIBuilder::Label(window, "Announcement", {1000, 160}, {0, 180});
                                  // The shortage line is fixed text, so it needs no place in the
                                  // parts, unlike the labels that SetData fills.
                                  engine::Text& shortage = UIBuilder::LocalizedLabel(window, "Shortage", {800, 70}, "ui_gacha_shortage");
                                  engine::RectTransform::Ensure(shortage.GetGameObject()).SetAnchoredPosition({0, 80});
                                  parts.beforeRuby = &UIBuilder::Label(window, "BeforeRuby", {300, 80}, {0, 0});
                                  // The way to the shop takes OK's place, so the two dialogs keep
                                  // the same button layout.
                                  UIBuilder::ButtonParts shop = UIBuilder::MakeButton(window, "Shop", UIBuilder::OkPosition);
                                  UIBuilder::Localize(*shop.label, "ui_gacha_to_shop");
                                  parts.shopButton = shop.button;
                                  UIBuilder::ButtonParts cancel =
                                      UIBuilder::MakeButton(window, "Cancel", UIBuilder::CancelPosition);
                                  UIBuilder::Localize(*cancel.label, "ui_cancel");
                                  parts.cancelButton = cancel.button;
                                  root.AddComponent<GachaConfirmShortageDialog>(std::move(parts));
                              });
}
