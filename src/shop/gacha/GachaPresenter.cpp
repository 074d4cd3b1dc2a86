/*
 * Connects the gacha screen's view to its model and builds the screen's template. SubscribeEvent
 * passes the view's clicks to the model, save for the back button, which closes the screen. The
 * one flow the other way is OnInit, which hands the loaded event to the view. RegisterTemplate
 * registers the confirm, result and odds dialogs first, then the window, whose widgets the view
 * receives as its Parts.
 */
#include "shop/gacha/GachaPresenter.h"

#include <memory>
#include <string>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shop/gacha/GachaConfirmDialog.h"
#include "shop/gacha/GachaPercentageDialog.h"
#include "shop/gacha/GachaResultDialog.h"

void GachaPresenter::SubscribeEvent() {
    GachaModel* model = Model();
    // A view must exist by now. Without a model nothing is wired, the back button included.
    GachaView& view = *View();
    if (!model) return;
    Subscribe(view.OnClickBack(), [this] { Hide(); });
    Subscribe(view.OnClickMenu(), [model] { model->OpenMenu(); });
    Subscribe(view.OnClickNoteInfo(), [model] { model->OpenNoteInfo(); });
    Subscribe(view.OnClickPercentage(), [model] { model->OpenPercentage(); });
    Subscribe(view.OnClickGachaDetail(), [model] { model->OpenGachaDetail(); });
    Subscribe(view.OnClickDrawOnce(), [model] { model->DrawOnce(); });
    Subscribe(view.OnClickDrawMultipleTimes(), [model] { model->DrawMultipleTimes(); });
    Subscribe(view.OnClickShop(), [] { GachaModel::OpenShop(); });
    // The model loads the event without waiting, so the view is filled when this fires and not at
    // once.
    Subscribe(model->OnInit(), [&view](const GachaData& data) { view.Init(data); });
}

void GachaPresenter::RegisterTemplate(engine::TemplateRegistry& templates) {
    GachaConfirmDialog::RegisterTemplate(templates);
    GachaResultDialog::RegisterTemplate(templates);
    GachaPercentageDialog::RegisterTemplate(templates);
    const std::string name = Nimbel::UI::PrefabRegister().GachaWindow;
    Nimbel::UI::UIBuilder::RegisterDialog(
        templates, name, {1800, 1000}, [](engine::GameObject& root, engine::GameObject& window) {
            using Nimbel::UI::UIBuilder;
            GachaView::Parts parts;
            // Makes a button in the window; with a null key its label gets no localized text.
            const auto button = [&window](const char* buttonName, const char* key, engine::Vector2 at,
                                          engine::Vector2 size) {
                UIBuilder::ButtonParts made = UIBuilder::MakeButton(window, buttonName, at, size);
                if (key) UIBuilder::Localize(*made.label, key);
                return made;
            };
            parts.backButton = button("Back", "ui_close", {-800, 440}, {160, 90}).button;
            parts.menuButton = button("Menu", "ui_gacha_menu", {800, 440}, {160, 90}).button;
            parts.shopButton = button("Shop", "ui_gacha_to_shop", {600, 440}, {200, 90}).button;
            parts.noteInfoButton = button("NoteInfo", nullptr, {-800, -440}, {120, 80}).button;
            parts.percentageButton = button("Percentage", "ui_gacha_percentage", {-600, -440}, {200, 80}).button;
            parts.gachaDetailButton = button("GachaDetail", nullptr, {-400, -440}, {120, 80}).button;
            parts.movieDrawButton = button("MovieDraw", nullptr, {600, -440}, {200, 80}).button;
            // The whole ButtonParts is kept because the amount label below becomes a child of the
            // button and so moves with it.
            UIBuilder::ButtonParts once = button("DrawOnce", "ui_gacha_draw_once", {-300, -300}, {460, 140});
            parts.drawOnceButton = once.button;
            parts.rubyAmountOnce =
                &UIBuilder::Label(once.button->GetGameObject(), "RubyAmount", {200, 50}, {0, -45});
            UIBuilder::ButtonParts six = button("DrawMultipleTimes", "ui_gacha_draw_six", {300, -300}, {460, 140});
            parts.drawMultipleTimesButton = six.button;
            parts.rubyAmountMultipleTimes =
                &UIBuilder::Label(six.button->GetGameObject(), "RubyAmount", {200, 50}, {0, -45});
            parts.gachaTitle = &UIBuilder::Label(window, "GachaTitle", {1000, 90}, {0, 360});
            parts.duration = &UIBuilder::Label(window, "Duration", {1000, 60}, {0, 280});
            // Three pictures 300 wide at -400, 0 and 400 leave gaps of 100 between them. They are
            // no raycast targets, so they can't take a tap meant for something behind them.
            const auto deco = [&window](const char* decoName, float x) {
                engine::Image& image = UIBuilder::ImagePanel(window, decoName, {300, 300});
                image.SetRaycastTarget(false);
                engine::RectTransform::Ensure(image.GetGameObject()).SetAnchoredPosition({x, 20});
                return &image;
            };
            parts.srDecoIcon = deco("SRDecoIcon", 0);
            parts.rDecoIcon = deco("RDecoIcon", -400);
            parts.nDecoIcon = deco("NDecoIcon", 400);
            engine::Text& rubies = UIBuilder::Label(window, "RubyAmount", {300, 70}, {300, 440});
            // The count-up component sits on the label's own object, and the view gets that
            // component instead of the text.
            parts.rubyAmount = &rubies.GetGameObject().AddComponent<CountUpText>();
            // The view joins the root before the presenter, whose SubscribeEvent needs it.
            root.AddComponent<GachaView>(std::move(parts));
            root.AddComponent<GachaPresenter>();
        });
}
