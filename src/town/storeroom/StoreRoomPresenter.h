#pragma once

#include <cstdint>

#include "app/screen/Presenter.h"
#include "app/stack/StackedDialog.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "store/ItemCount.h"
#include "town/storeroom/StoreRoomModel.h"
#include "town/storeroom/StoreRoomView.h"

// The store room window of the town's edit mode, on the global stack. The place button closes it with the
// deco in focus, which is announced once the hide has played and before the window leaves its stack; its
// close button and the back key close it with none.
//
//     auto& window =
//     GlobalCanvas::UIStack().Open<StoreRoomPresenter>(GlobalCanvas::Prefabs().StoreRoomWindow,
//         [&](StoreRoomPresenter& opened) { opened.Show(owned, available); });
class StoreRoomPresenter : public Presenter<StoreRoomModel, StoreRoomView>, public StackedGroup {
public:
    // The counts are read as they are now.
    void Show(const ItemCount::Map& allDeco, const ItemCount::Map& availableDeco);
    void Hide() { Close(); }
    // Closes, announcing the deco once the window has hidden.
    void HideWithId(std::int32_t decoId);
    void OnBackKey() override { Hide(); }
    // The deco chosen to place, once the window has hidden.
    engine::Observable<std::int32_t> OnPostHide() const { return _onPostHide.AsObservable(); }

    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void SubscribeEvent() override;
    void OnHidden() override;

private:
    engine::Subject<std::int32_t> _onPostHide;
    std::int32_t _targetDecoId = -1;
};
