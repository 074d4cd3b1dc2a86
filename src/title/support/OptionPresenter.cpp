/*
 * Registers the options window's template and ties its close button to Hide, the same path the
 * back key takes.
 */
#include "title/support/OptionPresenter.h"

#include <memory>

#include "app/screen/UIBuilder.h"
#include "engine/core/GameObject.h"

void OptionPresenter::SubscribeEvent() {
    Subscribe(View()->OnClickClose(), [this] { Hide(); });
}

void OptionPresenter::RegisterTemplate(engine::TemplateRegistry& templates) {
    using Nimbel::UI::UIBuilder;
    UIBuilder::RegisterDialog(
        templates, Template, {1000, 700}, [](engine::GameObject& root, engine::GameObject& container) {
            // The view receives the new button here, and SubscribeEvent later listens to it
            // through OnClickClose.
            root.AddComponent<OptionView>(UIBuilder::MakeButton(container, "Close", {0, -270}).button);
            root.AddComponent<OptionPresenter>();
        });
}
