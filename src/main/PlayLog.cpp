/*
 * Logs changes of the active scene and of the component on top of the global UI stack. LateUpdate
 * compares both with what it remembered; a new top waits in _pending until the next call, where
 * Describe turns it into a line.
 */
#include "main/PlayLog.h"

#include "app/dialogs/CommonMessage.h"
#include "app/dialogs/CommonPopup.h"
#include "app/stack/GlobalCanvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "title/webview/WebView.h"

namespace {

// A missing or empty text adds nothing, not even quotes; otherwise the result starts with a space,
// so parts can be joined directly.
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
    } else if (engine::Transform* window = top.GetTransform().Find("Container")) {
        // Other windows: the title and body their template names so.
        for (const char* part : {"Title", "Body"}) {
            engine::Transform* child = window->Find(part);
            if (child) line += Quoted(child->GetGameObject().GetComponent<engine::Text>());
        }
    }
    return line;
}

void PlayLog::LateUpdate() {
    const std::string& scene = engine::Engine::Instance().GetScenes().ActiveSceneName();
    if (scene != _scene) {
        _scene = scene;
        engine::Log::Info("scene: " + scene);
    }
    // Scene changes are logged above even while there is no global canvas to read a stack from.
    if (!Nimbel::UI::GlobalCanvas::Instance()) return;
    auto* top = dynamic_cast<engine::Component*>(Nimbel::UI::GlobalCanvas::UIStack().Top());
    // A window is told one frame after its push, once its texts have been given their language.
    if (_pending) {
        // A window closed or covered during the wait is not logged.
        if (engine::Component* shown = _pending.Get(); shown && shown == top) {
            engine::Log::Info("shown: " + Describe(*shown));
        }
        _pending = nullptr;
    }
    // A window uncovered again counts as a new top: when B closes over A, A is logged a second
    // time.
    if (top == _top.Get()) return;
    _top = top;
    if (top)
        _pending = top;
    else
        engine::Log::Info("closed: nothing is open");
}
