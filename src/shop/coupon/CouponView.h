#pragma once

#include <memory>
#include <utility>

#include "app/screen/BaseView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecycledList.h"

// The present box: the list of presents or, when there are none, its empty notice; the receive-all,
// history and close buttons.
class CouponView : public BaseView {
public:
    struct Parts {
        engine::Ref<engine::Button> close;
        engine::Ref<engine::Button> receiveAll;
        engine::Ref<engine::Button> history;
        engine::Ref<engine::RecycledList> scroller;
        engine::Ref<engine::GameObject> noItems;
    };

    explicit CouponView(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // The notice shows exactly when the box is empty; the list and receive-all otherwise.
    void ReloadData(bool hasNoItems);
    void SetScrollerDelegate(std::shared_ptr<engine::IListDataSource> source);
    void SetCellViewInstantiated(engine::RecycledList::CellCreated callback);

    engine::Observable<engine::Unit> OnClickClose() const { return _parts.close->OnClick(); }
    engine::Observable<engine::Unit> OnClickReceiveAll() const { return _parts.receiveAll->OnClick(); }
    engine::Observable<engine::Unit> OnClickHistory() const { return _parts.history->OnClick(); }

private:
    Parts _parts;
};
