#pragma once

// The start-up of this folder: the puzzle's windows (their templates and the service that opens them), and
// a game leaves for the home through the scene change. Call once, after the lower folders' registrations.
class PuzzleRegistration {
public:
    static void Register();
    // Puts every puzzle service back to its fallback; for tests.
    static void Reset();
};
