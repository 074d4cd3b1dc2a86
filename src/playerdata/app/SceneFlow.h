#pragma once

namespace engine {
class Engine;
}

namespace Tarka::Network {
struct ClientHooks;
}

// The start-up registration of the scene flow: the overlay and dialog templates, the stand-in scenes of
// the subsystems still to come, and the server client's hooks into the scene change.
class SceneFlow {
public:
    // Call after the subsystems that bring their own scenes have registered them.
    static void Register(engine::Engine& engine);
    // The loading flag and the change to the title, for the server client's fatal replies.
    static void FillClientHooks(Tarka::Network::ClientHooks& hooks);
};
