#pragma once

#include <utility>

#include "app/screen/ScreenComponent.h"
#include "app/stack/StackedDialog.h"
#include "app/stack/UIDialogResult.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Button.h"

// The tutorial's word on reviewing the game, on two pages: next goes from the first to the second, and
// close or the back key close it with Ok. It opens no store page and sends nothing.
class TutorialReviewDialog final : public ScreenComponent, public StackedDialog<UIDialogResult> {
public:
    struct Parts {
        engine::Ref<engine::Button> close;
        engine::Ref<engine::Button> next;
        engine::Ref<engine::GameObject> first;
        engine::Ref<engine::GameObject> second;
    };

    TutorialReviewDialog() = default;
    explicit TutorialReviewDialog(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // The first page, then the show.
    void Show();
    void Hide() { Answer(UIDialogResult::Ok); }
    void OnBackKey() override { Hide(); }

    // The template under its slot of the window register, with the two pages' texts.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;
    void Start() override;

private:
    void NextPage();

    Parts _parts;
};
