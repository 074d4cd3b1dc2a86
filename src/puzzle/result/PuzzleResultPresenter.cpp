#include "puzzle/result/PuzzleResultPresenter.h"

#include <utility>

#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/UIStack.h"
#include "app/toolkit/CallbackChain.h"
#include "puzzle/PuzzleServices.h"

PuzzleResultPresenter& PuzzleResultPresenter::Open(std::shared_ptr<PuzzleResult> result) {
    auto& screen = Nimbel::UI::GlobalCanvas::UIStack().PushPrefab<PuzzleResultPresenter>(
        Nimbel::UI::GlobalCanvas::Prefabs().PuzzleResult, false);
    screen.Show(std::move(result));
    return screen;
}

void PuzzleResultPresenter::Show(std::shared_ptr<PuzzleResult> puzzleResult) {
    Model()->SetResult(std::move(puzzleResult));
    Nimbel::UI::ViewAnimation& animation = ViewAnimation();
    Nimbel::ChainCallback(animation.OnPostShow, [this] {
        if (PuzzleResultModel* model = Model()) View()->StartResult(model->Result());
    });
    animation.Show();
}

void PuzzleResultPresenter::OnBackKey() {
    if (PuzzleResultView* view = View()) view->OnBackKey();
}

void PuzzleResultPresenter::SubscribeEvent() {
    PuzzleResultModel& model = *Model();
    PuzzleResultView& view = *View();
    Subscribe(view.OnOk(), [] {
        if (auto* scenes = puzzle::PuzzleServices::Scenes.Get()) scenes->TransitionToHome();
    });
    Subscribe(view.OnTreasureAccepted(), [&model] { model.CountOpenTreasure(); });
    Subscribe(view.OnOpenTreasure(), [&model](const ItemData& item) { model.OpenTreasure(item); });
    Subscribe(model.OnInit(), [&view](const std::shared_ptr<PuzzleResult>& result) {
        if (result) view.Init(*result);
    });
}
