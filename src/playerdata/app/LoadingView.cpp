/*
 * Keeps the fade of the scene-change overlay in a canvas group that the view refers to but does
 * not own, so both accessors cope with a group that is gone: setting does nothing and reading
 * gives 0.
 */
#include "playerdata/app/LoadingView.h"

#include "app/screen/UIBuilder.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void LoadingView::SetFade(float fade) {
    if (auto* group = _canvasGroup.Get()) group->SetAlpha(fade);
}

float LoadingView::Fade() const {
    auto* group = _canvasGroup.Get();
    return group ? group->Alpha() : 0.0f;
}

void LoadingView::RegisterTemplate(engine::TemplateRegistry& templates) {
    templates.Register(Template, [] {
        auto root = std::make_unique<engine::GameObject>(Template);
        Nimbel::UI::UIBuilder::Stretch(*root);
        root->AddComponent<engine::Image>().SetColor(engine::Color(0, 0, 0, 1));
        auto& group = root->AddComponent<engine::CanvasGroup>();
        // Starts invisible, because the scene change fades from 0 to 1.
        group.SetAlpha(0);
        engine::GameObject& indicator = Nimbel::UI::UIBuilder::Panel(*root, "Indicator", {160, 160});
        indicator.AddComponent<engine::Image>().SetRaycastTarget(false);
        root->AddComponent<LoadingView>(&group);
        return root;
    });
}
