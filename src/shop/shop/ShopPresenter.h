#pragma once

#include <functional>
#include <vector>

#include "app/screen/Presenter.h"
#include "app/stack/StackedDialog.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "masterdata/ShopMaster.h"
#include "shop/shop/ShopModel.h"
#include "shop/shop/ShopView.h"

// The shop window on the global stack, opened on a tab with some tabs possibly disabled. Its close
// button, the back key and a tap beside it hide it; once hidden it tells OnPostHide and leaves its stack.
class ShopPresenter : public Presenter<ShopModel, ShopView>, public StackedGroup {
public:
    // Once the tutorial is finished: the shop on that tab. Before that, nothing.
    static void OpenShop(ShopType firstViewType);
    // The same from the puzzle, with Limited, Recycle and Heart disabled; onPostHide (may be null) runs
    // each time the shop has hidden.
    static void OpenShopFromPuzzle(ShopType firstViewType, std::function<void()> onPostHide);

    // Before the first frame, in the frame of the push.
    void Show(ShopType tabType, std::vector<ShopType> disableList = {});
    void Hide() { Close(); }
    void OnBackKey() override { Hide(); }

    engine::Observable<engine::Unit> OnPostHide() const { return _onPostHide.AsObservable(); }

    // The window's template under its slot of the window register, with its row and confirmation
    // templates.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void SubscribeEvent() override;
    void OnHidden() override;

private:
    engine::Subject<engine::Unit> _onPostHide;
};
