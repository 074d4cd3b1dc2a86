#pragma once

#include "app/screen/Presenter.h"
#include "app/stack/StackedDialog.h"
#include "engine/core/TemplateRegistry.h"
#include "progression/collection/CollectionModel.h"
#include "progression/collection/CollectionView.h"

// The collection book on the global stack, opened on the puzzle items' tab. Its close button, the back
// key and a tap beside it close it, and it leaves its stack once its hide has played.
//
//     GlobalCanvas::UIStack().Open<CollectionPresenter>(GlobalCanvas::Prefabs().CollectionWindow);
class CollectionPresenter : public Presenter<CollectionModel, CollectionView>, public StackedGroup {
public:
    void Show() { ViewAnimation().Show(); }
    void Hide() { Close(); }
    void OnBackKey() override { Hide(); }

    // The book's template under its slot of the window register, a dimmed area around it.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void SubscribeEvent() override;
};
