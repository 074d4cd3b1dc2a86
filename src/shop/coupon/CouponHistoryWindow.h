/*
 * Declares a dialog that is the data source of its own list, so the rows it reports come straight
 * from the entries Show has stored. It must outlive the list's use of it, which holds because the
 * list is part of the dialog's own tree.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "app/screen/ScreenComponent.h"
#include "app/stack/StackedDialog.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecycledList.h"
#include "net/messages/CouponMessages.h"

// The history of received presents over the present box, for one viewing; its close button, the back
// key and a tap beside it close it.
class CouponHistoryWindow final : public ScreenComponent,
                                  public StackedGroup,
                                  public engine::IListDataSource {
public:
    using History = std::vector<std::shared_ptr<Tarka::Definition::ReceivedCouponsItem>>;

    // References to objects the template built; Awake and Show test each before using it, so
    // either may be empty.
    struct Parts {
        engine::Ref<engine::Button> closeButton;
        engine::Ref<engine::RecycledList> scroller;
    };

    explicit CouponHistoryWindow(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // Takes the entries by value, so the caller can move them in, and replaces those held before.
    void Show(History history);
    void Hide() { Close(); }
    void OnBackKey() override { Hide(); }

    std::int32_t GetNumberOfCells(engine::RecycledList& list) override;
    float GetCellViewSize(engine::RecycledList& list, std::int32_t dataIndex) override;
    engine::ListCell& GetCellView(engine::RecycledList& list, std::int32_t dataIndex,
                                  std::int32_t cellIndex) override;

    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;

private:
    Parts _parts;
    // The shared pointers keep the entries alive after the server's reply is gone. None may be
    // null, as GetCellView dereferences them.
    History _dataList;
};
