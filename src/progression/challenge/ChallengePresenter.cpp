#include "progression/challenge/ChallengePresenter.h"

#include <memory>

#include "app/stack/TouchBlocker.h"
#include "app/toolkit/ExtensionMethod.h"

void ChallengePresenter::SubscribeEvent() {
    ChallengeModel* model = Model();
    ChallengeView& view = *View();
    if (!model) return;
    Subscribe(view.OnClickClose(), [this] { Hide(); });
    Subscribe(view.OnClickTab(), [model](const std::string& tab) { model->ChangeTab(tab); });
    // The list shares the model with this presenter.
    view.SetScrollerDelegate(std::shared_ptr<engine::IListDataSource>(_baseModel, model));
    view.SetCellViewInstantiated([model](engine::RecycledList& list, engine::ListCell& cell) {
        model->CellViewInstantiated(list, cell);
    });
    Subscribe(model->OnChangeTab(), [&view](const std::string& tab) { view.UpdateTab(tab); });
    Subscribe(model->OnReloadData(), [&view](bool hasData) { view.ReloadContents(hasData); });
    Subscribe(model->OnReceivedReward(), [&view](std::int32_t index) { view.OnReceivedReward(index); });
    Subscribe(model->OnOpenReward(), [&view] { view.OnOpenReward(); });
    if (Nimbel::UI::TouchBlocker* blocker = Nimbel::ExtensionMethod::GetTouchBlocker(GetGameObject()))
        Subscribe(blocker->OnClick(), [this] { Hide(); });
}
