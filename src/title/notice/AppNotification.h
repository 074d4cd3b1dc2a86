#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "playerdata/title/NotificationSave.h"

namespace engine {
class TemplateRegistry;
}

// The banner that slides down from the top of the screen to name a challenge just cleared: one kept
// object that shows the notices queued in the notice record one after another, holding them back while a
// puzzle is being played.
class AppNotification : public engine::Component {
public:
    // What the template wires in: the panel (its alpha fades it, its rectangle moves it) and its texts.
    struct Parts {
        engine::Ref<engine::CanvasGroup> container;
        engine::Ref<engine::Text> title;
        engine::Ref<engine::Text> body;
    };

    static constexpr const char* TemplateName = "AppNotification";
    // The panel's anchored y off-screen above, and shown.
    static constexpr float HiddenY = 100;
    static constexpr float ShownY = -75;
    static constexpr float SlideSeconds = 0.5f;
    static constexpr double HoldSeconds = 3.0;
    // How long the queue waits while a puzzle is played before it looks again.
    static constexpr double PuzzleWaitSeconds = 5.0;
    static constexpr const char* PuzzleSceneName = "Puzzle";

    AppNotification() = default;
    explicit AppNotification(Parts parts) : _parts(std::move(parts)) {}

    // The one banner; null before it is created and after it is destroyed.
    static AppNotification* Instance();

    // Starts the queue loop unless it runs already (a running loop takes new notices by itself).
    void StartObserveQueue();
    // Shows the queued notices one at a time until the queue is empty. Its running flag is cleared on
    // every way out, a failure included (which still goes to the reporter), so later notices show.
    engine::Task<void> ObserveQueue();
    // Slides one notice in, holds it and slides it out; ends once the banner has left the screen.
    engine::Task<void> ShowNotification(NotificationSave::NotificationData notice);

    bool IsShowing() const { return _showing; }
    const Parts& GetParts() const { return _parts; }

    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Parts _parts;
    bool _showing = false;
};
