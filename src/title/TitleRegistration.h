#pragma once

// The start-up of this folder: the notice server's client, the challenge banner (its template, and the
// notice record's call that starts it) and the terms dialog's template. Call once, after the lower
// folders' registrations and before the first scene loads.
class TitleRegistration {
public:
    static void Register();
    // Puts the folder's process-wide state back as at start; for tests.
    static void Reset();
};
