#pragma once

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/task/Task.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"

// The trunk on the town map: a closed chest until it is opened, then the open one fades away and the
// trunk leaves the map until it is set again.
class MapTrunk : public engine::Component {
public:
    static constexpr const char* Template = "MapTrunk";
    static constexpr float OpenHoldSeconds = 1;
    static constexpr float OpenFadeSeconds = 1;

    struct Parts {
        engine::Ref<engine::SpriteRenderer> close;
        engine::Ref<engine::SpriteRenderer> open;
        engine::Ref<engine::ParticleSystem> openEffect;
    };

    explicit MapTrunk(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // Runs on by itself; ends with the trunk.
    void Open();
    // Closed again, as it woke: a trunk set once more after an opening shows its closed chest.
    void ResetClosed();

    // The chest with its collider, on the tap layer.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;

private:
    engine::Task<void> FadeOut(engine::CancellationToken token);

    Parts _parts;
};
