#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "app/screen/Presenter.h"
#include "app/stack/StackedDialog.h"
#include "engine/core/TemplateRegistry.h"
#include "progression/quest/ITutorialQuestModel.h"
#include "progression/quest/QuestModel.h"
#include "progression/quest/QuestView.h"

// The quest window on the global stack. Its close button, the back key and a tap beside it close it, and
// it leaves its stack once its hide has played. A seek for an item, or a production deco won, closes it
// too and then hands the spot or the deco to the opener's callback:
//
//     auto& quests = GlobalCanvas::UIStack().Open<QuestPresenter>(GlobalCanvas::Prefabs().QuestWindow,
//         [&](QuestPresenter& window) { window.OnGetProductionDeco = onDeco; window.Show(onSeek); });
//
// In a tutorial step it runs the tutorial's model instead, which the player can only leave by receiving
// the guided quest's reward; the window then hides, pops and runs the step's callback.
class QuestPresenter : public Presenter<QuestModel, QuestView>, public StackedGroup {
public:
    std::function<void(std::int32_t spotId)> OnSeekMaterial;
    std::function<void(std::int32_t decoId)> OnGetProductionDeco;

    void Show(std::function<void(std::int32_t spotId)> onSeekMaterial);
    // Installs the tutorial's model of the quest; onPostHide (when given) runs once the window has left
    // its stack.
    void ShowTutorial(std::int32_t targetQuestId, std::function<void()> onPostHide);
    void Hide() { Close(); }
    void OnBackKey() override {
        if (!ModelReplaced()) Hide();
    }

    // The window's template under its slot of the window register, a dimmed area around it.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void SubscribeEvent() override;
    // Pops, then runs the calls queued for after the hide, in the order they were queued.
    void OnHidden() override;

private:
    void SubscribeTutorial(ITutorialQuestModel& model);
    // Queues the call for the end of the hide, then hides.
    void HideThen(std::function<void()> afterHide);

    std::vector<std::function<void()>> _afterHide;
};
