#pragma once

#include <memory>
#include <utility>

#include "app/screen/ScreenComponent.h"
#include "app/stack/StackedDialog.h"
#include "app/stack/UIDialogResult.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "masterdata/TutorialMaster.h"

// The pages of a run of story steps in one dialog: a picture and a text per page, turned by its button.
// Each turn is announced on OnNext, whose handler moves the tutorial on and gives the dialog the new row;
// the dialog shows that row's page while it is a story row and closes at the first row of another kind.
// The back key closes it without a turn. It answers nothing: its closing receives None.
class TutorialScenarioDialog final : public ScreenComponent, public StackedDialog<UIDialogResult> {
public:
    // Where the story pictures ship, each named after its page's key.
    static constexpr const char* PictureFolder = "Tutorial";

    struct Parts {
        engine::Ref<engine::Image> scenarioImage;
        engine::Ref<engine::Text> scenarioText;
        engine::Ref<engine::Button> close;
        engine::Ref<engine::Text> closeText;
    };

    TutorialScenarioDialog() = default;
    explicit TutorialScenarioDialog(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetMaster(std::shared_ptr<const TutorialMaster> row) { _master = std::move(row); }
    const std::shared_ptr<const TutorialMaster>& Master() const { return _master; }
    engine::Observable<TutorialScenarioDialog*> OnNext() const { return _onNext.AsObservable(); }

    // The current row's page, then the show.
    void Show();
    // The page turn.
    void Next();
    void OnBackKey() override { Leave(); }

    // The template under its slot of the window register.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;

private:
    void UpdateText();
    void Leave();

    Parts _parts;
    std::shared_ptr<const TutorialMaster> _master;
    engine::Subject<TutorialScenarioDialog*> _onNext;
    bool _leaving = false;
};
