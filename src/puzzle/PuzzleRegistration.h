#pragma once

// The start-up of this folder: a game leaves for the home through the scene change, and the result
// screen's templates take their register slots. Call once, after the lower folders' registrations.
class PuzzleRegistration {
public:
    static void Register();
    // Puts every puzzle service back to its fallback; for tests.
    static void Reset();
};
