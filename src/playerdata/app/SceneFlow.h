#pragma once

// The start-up registration of the UI kit's parts that need the player's save: the player's state for
// the kit (UIServices::PlayerState), the scene change's overlay, the language dialog's template, the
// stand-in scenes of the subsystems still to come, and the server client's slots for the scene change.
class SceneFlow {
public:
    static void Register();
    // Forgets what the scene change carries; for tests (the slots are emptied with their folders).
    static void Reset();
    // Fills the server client's loading-flag and title slots (for its fatal replies) with the scene change.
    static void FillClientHooks();
};
