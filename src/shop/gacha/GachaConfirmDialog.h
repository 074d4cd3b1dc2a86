#pragma once

#include <cstdint>
#include <utility>

#include "app/screen/ScreenComponent.h"
#include "app/stack/StackedDialog.h"
#include "app/stack/UIDialogResult.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The confirmation of a draw that the rubies cover: its cost and count, the rubies before and after. The
// opener chains what OK starts to its closing; cancel and the back key close it with nothing chained.
class GachaConfirmDialog final : public ScreenComponent, public StackedDialog<UIDialogResult> {
public:
    struct Parts {
        engine::Ref<engine::Text> announcement;
        engine::Ref<engine::Text> beforeRuby;
        engine::Ref<engine::Text> afterRuby;
        engine::Ref<engine::Button> cancelButton;
        engine::Ref<engine::Button> okButton;
    };

    explicit GachaConfirmDialog(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetData(std::int32_t totalPrice, std::int32_t drawCount);
    void Show();
    void Hide() { Close(); }
    void OnBackKey() override { Hide(); }
    engine::Observable<engine::Unit> OnClickOK() const { return _parts.okButton->OnClick(); }

    // Both confirmations' templates under their slots of the window register.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;

private:
    Parts _parts;
};

// The same question when the rubies fall short: the rubies held and the way to the shop, whose click the
// opener chains to the closing.
class GachaConfirmShortageDialog final : public ScreenComponent, public StackedDialog<UIDialogResult> {
public:
    struct Parts {
        engine::Ref<engine::Text> announcement;
        engine::Ref<engine::Text> beforeRuby;
        engine::Ref<engine::Button> cancelButton;
        engine::Ref<engine::Button> shopButton;
    };

    explicit GachaConfirmShortageDialog(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetData(std::int32_t totalPrice, std::int32_t drawCount);
    void Show();
    void Hide() { Close(); }
    void OnBackKey() override { Hide(); }
    engine::Observable<engine::Unit> OnClickShop() const { return _parts.shopButton->OnClick(); }

protected:
    void Awake() override;

private:
    Parts _parts;
};
