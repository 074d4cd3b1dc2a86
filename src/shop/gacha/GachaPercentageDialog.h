#pragma once

#include <memory>
#include <utility>

#include "app/screen/ScreenComponent.h"
#include "app/stack/StackedDialog.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecycledList.h"

// The odds of the current gacha event: one scrolling list whose one cell is the whole table. Its close
// button and the back key close it.
class GachaPercentageDialog final : public ScreenComponent, public StackedGroup {
public:
    struct Parts {
        engine::Ref<engine::Button> closeButton;
        engine::Ref<engine::RecycledList> scroller;
    };

    explicit GachaPercentageDialog(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void Show();
    void Hide() { Close(); }
    void OnBackKey() override { Hide(); }
    // The list's source, and its reload.
    void ScrollerDelegate(std::shared_ptr<engine::IListDataSource> source);
    void CellViewInstantiated(engine::RecycledList::CellCreated callback);

    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;

private:
    Parts _parts;
};
