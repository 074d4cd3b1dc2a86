#pragma once

#include <memory>

#include "app/screen/Presenter.h"
#include "app/stack/StackedDialog.h"
#include "engine/core/TemplateRegistry.h"
#include "puzzle/PuzzleResult.h"
#include "puzzle/result/PuzzleResultModel.h"
#include "puzzle/result/PuzzleResultView.h"

// The result screen of a won game, over the puzzle scene. It shows the game's result as its view's
// sequence plays it, stores a treasure box opened on the way, and goes home on OK. The screen is never
// popped by itself: the scene change clears the stack.
class PuzzleResultPresenter final : public Presenter<PuzzleResultModel, PuzzleResultView>,
                                    public StackedGroup {
public:
    // In the frame of the push: the record itself (not a copy) is kept while the screen is shown.
    void Show(std::shared_ptr<PuzzleResult> puzzleResult);

    void OnBackKey() override;

    // The screen's template under its slot of the window register, with its sounds.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void SubscribeEvent() override;
};
