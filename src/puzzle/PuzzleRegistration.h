#pragma once

// The start-up of this folder: the puzzle scene, its windows and the result screen (their templates in
// their register slots, and the service that opens them), the stage bundles from the app's bundle cache,
// and a game that leaves for the home through the scene change. Call once, after the lower folders'
// registrations.
class PuzzleRegistration {
public:
    static void Register();
    // Puts every puzzle service back to its fallback; for tests.
    static void Reset();
};
