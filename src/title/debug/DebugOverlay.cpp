/*
 * Binds the two buttons when the overlay wakes, so that a click instantiates the template paired
 * with the button.
 */
#include "title/debug/DebugOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void DebugOverlay::Awake() {
    const std::pair<const engine::Ref<engine::Button>*, const std::string*> buttons[] = {
        {&_parts.button, &_parts.debugMenu}, {&_parts.puzzleButton, &_parts.puzzleDebugPanel}};
    for (const auto& entry : buttons) {
        const std::string* templateName = entry.second;
        engine::Button* target = entry.first->Get();
        if (!target) continue;
        // The handler holds a pointer into _parts, so it must not outlive this component; the
        // destroy token ends it.
        target->OnClick()
            .Subscribe([this, templateName](const engine::Unit&) {
                engine::Engine::Instance().Instantiate(*templateName, &GetGameObject().GetTransform());
            })
            .AddTo(DestroyCancellationToken());
    }
}
