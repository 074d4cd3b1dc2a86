#pragma once

namespace Tarka::Network {
struct ClientHooks;
}

// The start-up registration of the UI kit's parts that need the player's save: the player's state for
// the kit (UIServices::PlayerState), the scene change's overlay, the language dialog's template, the
// stand-in scenes of the subsystems still to come, and the server client's hooks into the scene change.
class SceneFlow {
public:
    static void Register();
    // Forgets what Register installed and what the scene change carries; for tests.
    static void Reset();
    // The loading flag and the change to the title, for the server client's fatal replies.
    static void FillClientHooks(Tarka::Network::ClientHooks& hooks);
};
