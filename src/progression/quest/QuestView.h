#pragma once

#include <memory>
#include <utility>

#include "app/screen/BaseView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecycledList.h"

// The quest window: the list of quests, the notice shown when none is on offer, and the close button.
class QuestView : public BaseView {
public:
    struct Parts {
        engine::Ref<engine::Button> closeButton;
        engine::Ref<engine::RecycledList> scroller;
        engine::Ref<engine::GameObject> noQuests;
    };

    explicit QuestView(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // The empty-list notice shows exactly when there is no quest; the list redraws.
    void ReloadData(bool hasQuest);
    void SetScrollerDelegate(std::shared_ptr<engine::IListDataSource> source);
    void SetCellViewInstantiated(engine::RecycledList::CellCreated callback);
    engine::Observable<engine::Unit> OnClickClose() const { return _parts.closeButton->OnClick(); }

private:
    Parts _parts;
};
