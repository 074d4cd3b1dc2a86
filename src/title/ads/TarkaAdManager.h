#pragma once

#include "engine/core/Component.h"

// The ads' start-up component on a kept object: it initialises the mobile-ads SDK once when it starts.
// Nothing waits for the initialisation; a player may be made and loaded before it has finished.
class TarkaAdManager final : public engine::Component {
public:
    // The newest instance; null before one has woken and after it is gone.
    static TarkaAdManager* Instance();

protected:
    // A later instance replaces the reference; none is destroyed.
    void Awake() override;
    void Start() override;
};
