#include "main/PlayLog.h"

#include "app/CommonMessage.h"
#include "app/CommonPopup.h"
#include "app/GlobalCanvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "title/webview/WebView.h"

namespace {

std::string Quoted(const engine::Ref<engine::Text>& text) {
    return text && !text->GetText().empty() ? " \"" + text->GetText() + "\"" : "";
}

}  // namespace

std::string PlayLog::Describe(engine::Component& top) {
    std::string line = top.GetGameObject().Name();
    if (auto* message = dynamic_cast<CommonMessage*>(&top)) {
        const auto& parts = message->GetParts();
        line += Quoted(parts.title) + Quoted(parts.bodyText) + " [" +
                (parts.okText ? parts.okText->GetText() : std::string()) + "]";
    } else if (auto* popup = dynamic_cast<CommonPopup*>(&top)) {
        const auto& parts = popup->GetParts();
        line += Quoted(parts.title) + Quoted(parts.bodyText) + " [" +
                (parts.okText ? parts.okText->GetText() : std::string()) + "] [" +
                (parts.cancelText ? parts.cancelText->GetText() : std::string()) + "]";
    } else if (auto* page = dynamic_cast<WebView*>(&top)) {
        line += Quoted(page->GetParts().title) + " " + page->Page().CurrentUrl();
    }
    return line;
}

void PlayLog::LateUpdate() {
    const std::string& scene = engine::Engine::Instance().GetScenes().ActiveSceneName();
    if (scene != _scene) {
        _scene = scene;
        engine::Log::Info("scene: " + scene);
    }
    if (!Nimbel::UI::GlobalCanvas::Instance()) return;
    auto* top = dynamic_cast<engine::Component*>(Nimbel::UI::GlobalCanvas::UIStack().Top());
    if (top == _top.Get()) return;
    _top = top;
    // A window's texts are set in the frame of its push, before this late step.
    engine::Log::Info(top ? "shown: " + Describe(*top) : std::string("closed: nothing is open"));
}
