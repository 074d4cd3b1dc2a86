#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "app/screen/Presenter.h"
#include "app/screen/UIBuilder.h"
#include "app/stack/StackedDialog.h"
#include "app/testing/example/QuantityModel.h"
#include "app/testing/example/QuantityView.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateRegistry.h"

// The example screen's presenter: a dialog on the global stack that answers the chosen count (0 when
// cancelled). It joins the model and the view in SubscribeEvent and decides nothing itself. Its template
// is registered by RegisterTemplate, from its folder's registration; a screen opens it with the stack's
// opener, which gives the limit before the model starts:
//
//     GlobalCanvas::UIStack().Open<QuantityPresenter>(
//         QuantityPresenter::Template, [](int32_t count) { ... },
//         [](QuantityPresenter& dialog) { dialog.Show(5); });
class QuantityPresenter : public Presenter<QuantityModel, QuantityView>, public StackedDialog<int32_t> {
public:
    static constexpr const char* Template = "QuantityDialog";

    // Before the first frame, in the frame of the push.
    void Show(int32_t limit) {
        Model()->SetLimit(limit);
        ViewAnimation().Show();
    }

    void OnBackKey() override { Answer(0); }

    // The one home of the screen's template, called from its folder's registration.
    static void RegisterTemplate(engine::TemplateRegistry& templates) {
        using Nimbel::UI::UIBuilder;
        UIBuilder::RegisterDialog(
            templates, Template, {900, 500}, [](engine::GameObject& root, engine::GameObject& window) {
                QuantityView::Parts parts;
                parts.count = &UIBuilder::Label(window, "Count", {200, 90});
                parts.minus = UIBuilder::MakeButton(window, "Minus", {-250, 0}, {120, 90}).button;
                parts.plus = UIBuilder::MakeButton(window, "Plus", {250, 0}, {120, 90}).button;
                parts.ok = UIBuilder::MakeButton(window, "Ok", UIBuilder::OkPosition).button;
                parts.cancel = UIBuilder::MakeButton(window, "Cancel", UIBuilder::CancelPosition).button;
                root.AddComponent<QuantityView>(std::move(parts));
                root.AddComponent<QuantityPresenter>();
            });
    }

protected:
    void SubscribeEvent() override {
        QuantityModel& model = *Model();
        QuantityView& view = *View();
        Subscribe(view.OnPlus(), [&model] { model.Increase(); });
        Subscribe(view.OnMinus(), [&model] { model.Decrease(); });
        Subscribe(view.OnOk(), [this, &model] { Answer(model.Value()); });
        Subscribe(view.OnCancel(), [this] { Answer(0); });
        Subscribe(model.Count(), [&view](int32_t count) { view.ShowCount(count); });
        Subscribe(model.CanIncrease(), [&view](bool can) { view.SetPlusInteractable(can); });
        Subscribe(model.CanDecrease(), [&view](bool can) { view.SetMinusInteractable(can); });
    }
};
