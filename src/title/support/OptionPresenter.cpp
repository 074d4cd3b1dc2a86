#include "title/support/OptionPresenter.h"

#include <memory>

#include "app/screen/UIBuilder.h"
#include "engine/core/GameObject.h"

void OptionPresenter::SubscribeEvent() {
    Subscribe(View()->OnClickClose(), [this] { Hide(); });
}

void OptionPresenter::RegisterTemplate(engine::TemplateRegistry& templates) {
    templates.Register(Template, [] {
        using Nimbel::UI::UIBuilder;
        auto root = UIBuilder::DialogRoot(Template, {1000, 700});
        engine::GameObject& container = UIBuilder::Window(*root);
        root->AddComponent<OptionView>(UIBuilder::MakeButton(container, "Close", {0, -270}).button);
        root->AddComponent<OptionPresenter>();
        return root;
    });
}
