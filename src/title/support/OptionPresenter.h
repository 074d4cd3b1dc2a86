#pragma once

#include "app/screen/BaseModel.h"
#include "app/screen/BaseView.h"
#include "app/screen/Presenter.h"
#include "app/stack/StackedDialog.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Button.h"

// The options window's only button.
class OptionView final : public BaseView {
public:
    explicit OptionView(engine::Ref<engine::Button> closeButton) : _closeButton(std::move(closeButton)) {}
    engine::Observable<engine::Unit> OnClickClose() const { return _closeButton->OnClick(); }

private:
    engine::Ref<engine::Button> _closeButton;
};

class OptionModel : public BaseModel {
public:
    void Init() override {}
};

// A close-only window that a scene may hold; it closes by its hide animation and then pops itself.
class OptionPresenter final : public Presenter<OptionModel, OptionView>, public StackedGroup {
public:
    // The window has no slot in the window register.
    static constexpr const char* Template = "OptionWindow";

    void Show() { ViewAnimation().Show(); }
    void Hide() { Close(); }
    void OnBackKey() override { Hide(); }

    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void SubscribeEvent() override;
};
